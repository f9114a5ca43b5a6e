/*
 * Creates files and folders on disk, reads them back as raw bytes, and measures or converts data
 * independently of the program. ReadBytes also serves FolderContents, and CorpusManifestRows
 * expects the folder that CorpusFolder finds. Trouble in reading, writing, watching or converting
 * is recorded as a non-fatal test failure, so the helper still returns something, such as an empty
 * string or -1, and the test runs on. WriteInABatch hands its error to the caller instead, and
 * TempFolder throws.
 */
#include "test_files.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "sapwick/files/safe_write.h"
#include "sapwick/files/write_batch.h"

namespace sapwick::testing {

TempFolder::TempFolder() {
    // mkdtemp overwrites the six X characters in place and creates the folder, so the pattern has
    // to be a writable string; path_ then takes the finished name.
    std::string pattern = (fs::temp_directory_path() / "sapwick-workflow-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code code;
    // Tests may leave folders read-only; give them back before removing.
    for (const auto& entry : fs::recursive_directory_iterator(path_, code)) {
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, code);
    }
    fs::remove_all(path_, code);
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    // Binary mode keeps CR LF and NUL bytes as given, and trunc drops any earlier content.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // One check covers opening too: a stream that failed to open stays failed through the write.
    if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    // Stream buffer iterators take raw characters, so white space is not skipped.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> FolderContents(const fs::path& folder) {
    // The map sorts by path, so two listings compare equal whatever order the file system returns
    // entries in.
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Lexically: a symbolic link is listed under its own name, not its target's.
        const std::string relative = entry.path().lexically_relative(folder).string();
        // A FIFO or device is never opened: reading one could wait for ever.
        contents[relative] = entry.is_directory()      ? std::string("<folder>")
                             : entry.is_regular_file() ? ReadBytes(entry)
                                                       : std::string("<special file>");
    }
    return contents;
}

// The charset is just declared in the meta tag. Nothing is converted, so body must already be in
// that charset.
std::string WordDocument(std::string_view body, std::string_view charset) {
    std::string text =
        "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\">\r\n<head>\r\n"
        "<meta http-equiv=Content-Type content=\"text/html; charset=";
    text.append(charset).append("\">\r\n<meta name=Generator content=\"Microsoft Word 11\">\r\n");
    text.append(
        "<title>\xce\xf2\xf7\xb8\xf2</title>\r\n<style>\r\np.MsoNormal\r\n\t{margin:0cm;\r\n"
        "\tfont-size:12.0pt;\r\n\tfont-family:\"Times New Roman\";}\r\n</style>\r\n</head>\r\n"
        "<body lang=RU style='tab-interval:35.4pt'>\r\n<div class=Section1>\r\n");
    text.append(body);
    text.append("\r\n</div>\r\n</body>\r\n</html>\r\n");
    return text;
}

std::string ErrorText(const std::optional<FileError>& error) {
    return error ? FileErrorText(*error) : std::string();
}

std::optional<FileError> WriteInABatch(const fs::path& path, std::string_view bytes) {
    WriteBatch batch;
    // The group is held here until the end, which keeps the list of failures referred to below
    // alive.
    const std::shared_ptr<WriteGroup> group = batch.NewGroup();
    FileWriter writer;
    if (std::optional<FileError> error = writer.Open(path, group.get())) return error;
    writer.Write(bytes);
    if (std::optional<FileError> error = writer.Commit()) return error;
    batch.Submit(group);
    batch.Flush();
    // Open and Commit return their errors directly; what fails after Submit shows up in the
    // group's list, read once Wait returns. With one file in the group, the first entry is enough.
    const std::vector<WriteGroup::Failure>& failures = group->Wait();
    if (!failures.empty()) return failures.front().error;
    return std::nullopt;
}

std::string Optimized(FormattingLevel level, std::string text) {
    OptimizeOptions options;
    options.level = level;
    OptimizeDocument(text, options);
    return text;
}

int FilesWrittenIn(const fs::path& folder, const std::function<void()>& action) {
    // Non-blocking, so that read fails on an empty queue and ends the loop below instead of
    // waiting for ever.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_CLOSE_WRITE) < 0) {
        ADD_FAILURE() << "cannot watch " << folder;
        if (watch >= 0) close(watch);
        return -1;
    }
    // The watch is already in place, so the kernel queues events while action runs and they are
    // read afterwards. The watch covers folder itself, not its subfolders.
    action();
    int written = 0;
    alignas(inotify_event) char buffer[65536];
    for (;;) {
        const ssize_t length = read(watch, buffer, sizeof buffer);
        if (length <= 0) break;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // After an overflow the kernel has dropped events and the count would be too low, so
            // the test fails.
            if (event->mask & IN_Q_OVERFLOW) ADD_FAILURE() << "too many events to count";
            if (event->mask & IN_CLOSE_WRITE) ++written;
            // Records vary in length: a 16-byte header, then a name field of len bytes including
            // its padding. With len 16 the next record starts 32 bytes on.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    close(watch);
    return written;
}

std::string IconvToUtf8(const std::string& text, const std::string& charset) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's error value is (iconv_t)-1
    const iconv_t failed = reinterpret_cast<iconv_t>(-1);
    const iconv_t handle = iconv_open("UTF-8", charset.c_str());
    EXPECT_NE(handle, failed) << charset;
    // EXPECT_NE does not leave the function, so the failed handle must be turned away before iconv
    // gets it.
    if (handle == failed) return {};
    std::string in = text;
    // A UTF-8 character takes at most 4 bytes. Ten bytes of text get 56 bytes of room.
    std::string out(4 * text.size() + 16, '\0');
    char* source = in.data();
    std::size_t sourceLeft = in.size();
    char* target = out.data();
    std::size_t targetLeft = out.size();
    EXPECT_NE(iconv(handle, &source, &sourceLeft, &target, &targetLeft),
              static_cast<std::size_t>(-1))
        << charset;
    iconv_close(handle);
    // iconv lowers targetLeft by what it wrote: if 36 of 56 bytes are left, the result is cut to
    // 20.
    out.resize(out.size() - targetLeft);
    return out;
}

std::optional<fs::path> CorpusFolder() {
    const fs::path folder = fs::path(SAPWICK_SOURCE_DIR) / ".." / "shared" / "corpus";
    std::error_code code;
    // The manifest stands for the whole corpus. The overload with an error code turns a failed
    // lookup into "not there" instead of an exception.
    if (!fs::is_regular_file(folder / "MANIFEST.tsv", code)) return std::nullopt;
    return fs::weakly_canonical(folder);
}

std::vector<std::vector<std::string>> CorpusManifestRows(const fs::path& corpus) {
    std::ifstream manifest(corpus / "MANIFEST.tsv");
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(manifest, line);  // the heading
    while (std::getline(manifest, line)) {
        std::vector<std::string>& fields = rows.emplace_back();
        std::istringstream columns(line);
        // An empty field between two tabs is kept, but one after a last tab is not: "a", tab, tab,
        // "b" gives three fields, while "a", tab gives one. An empty line gives a row without
        // fields.
        for (std::string field; std::getline(columns, field, '\t');)
            fields.push_back(field);
    }
    return rows;
}

}  // namespace sapwick::testing
