// Writes a batch of generated Word documents for the batch benchmark: COUNT documents of
// different sizes (or all of about BYTES) into FOLDER, and the pictures they show in
// FOLDER/report_files.
//   batch_documents FOLDER COUNT [BYTES]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "word_document_generator.h"

namespace {

// Sizes from 20 KB to 400 KB, the range of ordinary Word pages, spread evenly over the batch.
std::size_t DocumentBytes(int index) {
    return 20000 + static_cast<std::size_t>(index % 39) * 10000;
}

bool Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.good();
}

// The picture names that a document refers to in report_files.
void CollectPictures(const std::string& text, std::set<std::string>& pictures) {
    const std::string marker = "src=\"report_files/";
    for (std::size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + 1)) {
        const std::size_t start = at + marker.size();
        pictures.insert(text.substr(start, text.find('"', start) - start));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if ((argc != 3 && argc != 4) || std::atoi(argv[2]) <= 0 ||
        (argc == 4 && std::atoi(argv[3]) <= 0)) {
        std::fprintf(stderr, "usage: batch_documents FOLDER COUNT [BYTES]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const int count = std::atoi(argv[2]);
    const std::size_t bytes = argc == 4 ? static_cast<std::size_t>(std::atoi(argv[3])) : 0;
    std::filesystem::create_directories(folder / "report_files");
    std::set<std::string> pictures;
    for (int i = 0; i < count; ++i) {
        const std::string text = sapwick::bench::GenerateWordDocument(
            bytes != 0 ? bytes : DocumentBytes(i), static_cast<std::uint32_t>(i + 1));
        CollectPictures(text, pictures);
        char name[32];
        std::snprintf(name, sizeof name, "doc%04d.htm", i);
        if (!Write(folder / name, text)) {
            std::fprintf(stderr, "cannot write %s\n", (folder / name).c_str());
            return 1;
        }
    }
    // A small GIF of its own for each picture name.
    for (const std::string& picture : pictures) {
        if (!Write(folder / "report_files" / picture,
                   "GIF89a" + picture + std::string(200, '\0'))) {
            std::fprintf(stderr, "cannot write picture %s\n", picture.c_str());
            return 1;
        }
    }
    return 0;
}
