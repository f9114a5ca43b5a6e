// The picture race in one process, for both ways of finding a picture below its folder: a thread
// swaps FOLDER/doc/x_files for a link to FOLDER/other and back as fast as it can, while the
// pictures of doc are copied over and over, each round with the document's folder opened anew as
// a run opens it. Prints how many copies came from inside, how many from outside (the race: must
// be 0), and how many were skipped or missing while the folder was away.
//   picture_race FOLDER ROUNDS kernel|walk
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "sapwick/files/picture_copy.h"

namespace {

namespace fs = std::filesystem;
constexpr int kPictures = 20;

void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

int main(int argc, char** argv) {
    const std::string how = argc == 4 ? argv[3] : "";
    if (argc != 4 || std::atoi(argv[2]) <= 0 || (how != "kernel" && how != "walk")) {
        std::fprintf(stderr, "usage: picture_race FOLDER ROUNDS kernel|walk\n");
        return 2;
    }
    const fs::path folder = argv[1];
    const int rounds = std::atoi(argv[2]);
    const sapwick::PictureLookup lookup =
        how == "walk" ? sapwick::PictureLookup::Walk : sapwick::PictureLookup::Kernel;
    const fs::path doc = folder / "doc";
    for (int i = 0; i < kPictures; ++i) {
        const std::string name = "pic" + std::to_string(i) + ".gif";
        Write(doc / "x_files" / name, "GIF89a inside");
        Write(folder / "other" / name, "SECRET");
    }
    fs::create_symlink("../other", doc / "x_files.link");
    const fs::path out = folder / "out";

    std::atomic<bool> done{false};
    std::thread swapper([&] {
        while (!done) {
            fs::rename(doc / "x_files", doc / "x_files.real");
            fs::rename(doc / "x_files.link", doc / "x_files");
            fs::rename(doc / "x_files", doc / "x_files.link");
            fs::rename(doc / "x_files.real", doc / "x_files");
        }
    });
    long inside = 0, outside = 0, skipped = 0, missing = 0, failed = 0;
    for (int round = 0; round < rounds; ++round) {
        fs::remove_all(out);
        sapwick::PictureTargetFolder to;
        if (to.Open(out)) return 1;
        const sapwick::PictureSourceFolder from(doc, lookup);
        for (int i = 0; i < kPictures; ++i) {
            const std::string name = "pic" + std::to_string(i) + ".gif";
            switch (sapwick::CopyPicture(from, fs::path("x_files") / name, to, name).outcome) {
                case sapwick::PictureOutcome::Copied:
                    ++(Read(out / name) == "SECRET" ? outside : inside);
                    break;
                case sapwick::PictureOutcome::Skipped:
                    ++skipped;
                    break;
                case sapwick::PictureOutcome::Missing:
                    ++missing;
                    break;
                case sapwick::PictureOutcome::Failed:
                    ++failed;
                    break;
            }
        }
    }
    done = true;
    swapper.join();
    std::printf(
        "%-6s %7d rounds %9d pictures: %8ld copied from inside, %ld from outside, "
        "%ld skipped, %ld missing, %ld failed\n",
        how.c_str(), rounds, rounds * kPictures, inside, outside, skipped, missing, failed);
    return outside == 0 ? 0 : 1;
}
