// Reading documents of 64 MB in the shapes that change what the text costs: Word's own lines, lone
// CRs (which the line model doubles), one line without any break, UTF-16 (decoded to half its
// size), a file that is no HTML (refused before its text is held), and reading followed by
// optimizing. Besides the speed, each reports the peak memory of a run as a multiple of the text
// as read, measured in a child process from its resident size, so that everything counts.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "sapwick/files/text_file.h"
#include "sapwick/optimizer.h"
#include "word_document_generator.h"

namespace {

namespace fs = std::filesystem;
constexpr std::size_t kBytes = 64 << 20;

std::string WordLines() {
    return sapwick::bench::GenerateWordDocument(kBytes, 11);
}

std::string LoneCrs() {
    std::string text = WordLines();
    std::erase(text, '\n');
    return text;
}

std::string OneLine() {
    std::string text = WordLines();
    std::erase(text, '\r');
    std::erase(text, '\n');
    return text;
}

// Each byte as one UTF-16 unit: the text as read is half the file.
std::string Utf16() {
    const std::string text = WordLines();
    std::string bytes = "\xFF\xFE";
    bytes.reserve(2 * text.size() + 2);
    for (const char c : text)
        bytes.append(1, static_cast<char>(c & 0x7F)).append(1, '\0');
    return bytes;
}

std::string NotHtml() {
    return std::string(kBytes, 'x');
}

// The files of the shapes, removed when the benchmark ends.
struct ShapeFiles {
    ~ShapeFiles() {
        for (const auto& [name, path] : paths)
            fs::remove(path);
    }
    std::map<std::string, fs::path> paths;
};

// The file of a shape, written once into the system's temporary folder.
const fs::path& ShapeFile(const std::string& name, const std::function<std::string()>& make) {
    static ShapeFiles files;
    fs::path& path = files.paths[name];
    if (path.empty()) {
        path = fs::temp_directory_path() / ("sapwick-read-bench-" + name + ".htm");
        const std::string bytes = make();
        std::ofstream(path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return path;
}

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Runs job in a child and gives the most memory it added to what the child held at its start,
// over bytes (the size of the text as read).
double PeakMultiple(const std::function<std::uint64_t()>& job) {
    int result[2];
    if (::pipe(result) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        const long before = ResidentKilobytes();
        const std::uint64_t bytes = job();
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        const double multiple = bytes == 0 ? 0
                                           : static_cast<double>(usage.ru_maxrss - before) * 1024 /
                                                 static_cast<double>(bytes);
        if (::write(result[1], &multiple, sizeof multiple) != sizeof multiple) ::_exit(1);
        ::_exit(0);
    }
    double multiple = -1;
    ::close(result[1]);
    if (::read(result[0], &multiple, sizeof multiple) != sizeof multiple) multiple = -1;
    ::close(result[0]);
    ::waitpid(child, nullptr, 0);
    return multiple;
}

void ReadShape(benchmark::State& state, const std::string& name, std::string (*make)(),
               bool onlyHtml, bool optimize) {
    const fs::path& file = ShapeFile(name, make);
    sapwick::ReadOptions options;
    options.onlyHtml = onlyHtml;
    const auto run = [&]() -> std::uint64_t {
        sapwick::TextRead read = sapwick::ReadTextDocument(file, options);
        if (optimize && read.Read()) {
            sapwick::OptimizeDocument(read.text, sapwick::OptimizeOptions{});
        }
        benchmark::DoNotOptimize(read.text.data());
        // A refused file is measured against what it would have been as text.
        return read.facts.size != 0 ? read.facts.size : fs::file_size(file);
    };
    for (auto _ : state)
        run();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(file)));
    state.counters["peak_memory_x"] = PeakMultiple(run);
}

BENCHMARK_CAPTURE(ReadShape, word_lines, "word_lines", WordLines, false, false);
BENCHMARK_CAPTURE(ReadShape, lone_crs, "lone_crs", LoneCrs, false, false);
BENCHMARK_CAPTURE(ReadShape, one_line, "one_line", OneLine, false, false);
BENCHMARK_CAPTURE(ReadShape, utf16, "utf16", Utf16, false, false);
BENCHMARK_CAPTURE(ReadShape, not_html_refused, "not_html", NotHtml, true, false);
BENCHMARK_CAPTURE(ReadShape, read_and_optimize, "word_lines", WordLines, true, true);

}  // namespace

BENCHMARK_MAIN();
