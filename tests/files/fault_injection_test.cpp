// Faults a hostile user or a bad day can bring, on real files in temporary folders: targets and
// documents that are no regular files, pictures that lead out of the document's folder or would
// block a reader, huge and endless inputs, a file-size limit, no permission, and kill -9 in the
// middle of a write. Whatever may hang runs in a child process under a time limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "child_process.h"
#include "sapwick/files/document_lock.h"
#include "sapwick/files/memory_limit.h"
#include "sapwick/files/picture_copy.h"
#include "sapwick/files/safe_write.h"
#include "sapwick/files/text_file.h"
#include "sapwick/pipeline/document_pipeline.h"
#include "sapwick/pipeline/save_with_images.h"
#include "test_files.h"

namespace sapwick::testing {
namespace {

using namespace std::chrono_literals;

mode_t KindOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & S_IFMT;
}

void MakeFifo(const fs::path& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0) << path;
}

// A device node of our own in a temporary folder (never the machine's /dev); false where the
// system does not let us make one.
bool MakeDevice(const fs::path& path, mode_t kind, unsigned major, unsigned minor) {
    return ::mknod(path.c_str(), kind | 0666, ::makedev(major, minor)) == 0;
}

// A UNIX socket bound at path that takes one connection and keeps what it is sent.
class SocketListener {
  public:
    explicit SocketListener(const fs::path& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(socket_, 1), 0);
        reader_ = std::thread([this] {
            const int connection = ::accept(socket_, nullptr, nullptr);
            char buffer[4096];
            for (ssize_t got; (got = ::read(connection, buffer, sizeof buffer)) > 0;)
                received_.append(buffer, static_cast<std::size_t>(got));
            ::close(connection);
        });
    }
    ~SocketListener() {
        if (reader_.joinable()) {
            ::shutdown(socket_, SHUT_RDWR);
            reader_.join();
        }
        ::close(socket_);
    }
    std::string Received() {
        reader_.join();
        return received_;
    }

  private:
    int socket_ = -1;
    std::thread reader_;
    std::string received_;
};

// ---------------------------------------------------------------------------------------------
// Write targets that are no regular files

// Targets that must never be written: each fails at once with its reason, and stays what it was.
TEST(FaultInjectionTest, TargetsThatAreNeverWritten) {
    const struct {
        const char* what;
        std::function<bool(const fs::path&)> make;  // false: cannot be made here
        const char* reason;
    } cases[] = {
        {"a folder", [](const fs::path& p) { return fs::create_directory(p); }, "it is a folder"},
        {"a FIFO nobody reads", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0666) == 0; },
         "no program reads from this FIFO"},
        {"a block device node",
         [](const fs::path& p) { return RunningAsRoot() && MakeDevice(p, S_IFBLK, 7, 250); },
         "it is a block device"},
        {"a socket nobody listens on",
         [](const fs::path& p) {
             SocketListener gone(p);
             return true;
         },
         "Connection refused"},
    };
    TempFolder temp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = temp / c.what;
        if (!c.make(target)) {
            std::cout << "not tried here: " << c.what << "\n";
            continue;
        }
        const mode_t kind = KindOf(target);
        const ChildEnd end = RunInChild(
            [&] {
                const std::optional<FileError> error = WriteFileAtomically(target, "bytes");
                EXPECT_EQ(ErrorText(error), c.reason);
                if (error) {
                    EXPECT_EQ(error->path, target);
                }
            },
            10s);
        EXPECT_TRUE(end.Passed()) << end.Describe();
        EXPECT_EQ(KindOf(target), kind) << "the target is what it was";
    }
    EXPECT_EQ(FolderContents(temp.Path()).size(), std::size(cases) - (RunningAsRoot() ? 0 : 1))
        << "no temporary file is left behind";
}

// A FIFO with a reader is written into directly: no temporary file, no rename over it.
TEST(FaultInjectionTest, AFifoWithAReaderGetsTheBytes) {
    TempFolder temp;
    MakeFifo(temp / "out.fifo");
    fs::create_symlink("out.fifo", temp / "link");
    for (const char* target : {"out.fifo", "link"}) {
        SCOPED_TRACE(target);
        // The reader is there before the writer comes; the result fits the pipe's buffer.
        const int reader = ::open((temp / "out.fifo").c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        EXPECT_EQ(ErrorText(SaveTextFile(temp / target, "<html>\r</html>")), "");
        char buffer[256];
        const ssize_t got = ::read(reader, buffer, sizeof buffer);
        ::close(reader);
        EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0),
                  "<html>\r\n</html>\r\n");
        EXPECT_EQ(KindOf(temp / "out.fifo"), S_IFIFO);
    }
    EXPECT_EQ(KindOf(temp / "link"), S_IFLNK);
    EXPECT_EQ(FolderContents(temp.Path()).size(), 2u) << "no temporary file is left behind";
}

// A reader that goes away makes the write fail with its reason; the program is not ended by
// SIGPIPE.
TEST(FaultInjectionTest, AFifoReaderThatGoesAwayIsAFailedWrite) {
    TempFolder temp;
    MakeFifo(temp / "out.fifo");
    const ChildEnd end = RunInChild(
        [&] {
            std::thread reader([&] {
                const int fd = ::open((temp / "out.fifo").c_str(), O_RDONLY);
                char buffer[10];
                EXPECT_GT(::read(fd, buffer, sizeof buffer), 0);
                ::close(fd);
            });
            const std::string result(4 << 20, 'x');  // more than the pipe holds
            std::string reason = "no program reads from this FIFO";
            while (reason == "no program reads from this FIFO") {  // until the reader is there
                reason = ErrorText(WriteFileAtomically(temp / "out.fifo", result));
                std::this_thread::sleep_for(1ms);
            }
            EXPECT_EQ(reason, "Broken pipe");
            reader.join();
        },
        20s);
    EXPECT_TRUE(end.Passed()) << end.Describe();
}

TEST(FaultInjectionTest, ACharacterDeviceIsWrittenIntoAndStaysADevice) {
    TempFolder temp;
    // The numbers of the null device, on a node of our own.
    if (!RunningAsRoot() || !MakeDevice(temp / "null", S_IFCHR, 1, 3)) {
        GTEST_SKIP() << "no device node can be made here";
    }
    EXPECT_EQ(ErrorText(SaveTextFile(temp / "null", "<html></html>")), "");
    EXPECT_EQ(KindOf(temp / "null"), S_IFCHR);
    EXPECT_EQ(FolderContents(temp.Path()).size(), 1u);
}

TEST(FaultInjectionTest, ASocketWithAListenerGetsTheBytes) {
    TempFolder temp;
    SocketListener listener(temp / "out.sock");
    EXPECT_EQ(ErrorText(SaveTextFile(temp / "out.sock", "<html></html>")), "");
    EXPECT_EQ(listener.Received(), "<html></html>\r\n");
    EXPECT_EQ(KindOf(temp / "out.sock"), S_IFSOCK);
}

// A device, FIFO or socket gets the document as standard output does: the picture references as
// they are and no pictures, since no folder beside it is the result's (for /dev/null it would be
// a folder in /dev).
TEST(FaultInjectionTest, ATargetWrittenIntoDirectlyGetsNoPictureFolder) {
    TempFolder temp;
    WriteBytes(temp / "doc" / "report_files" / "image001.gif", "GIF89a");
    fs::create_directory(temp / "out");
    const std::string text = "<html><body><img src=\"report_files/image001.gif\"></body></html>";
    const std::string written = text + "\r\n";
    const auto save = [&](const char* target) {
        const SaveResult saved =
            SaveDocumentWithPictures(text, temp / "out" / target, temp / "doc");
        EXPECT_TRUE(saved.documentWritten);
        EXPECT_TRUE(saved.problems.empty());
        EXPECT_TRUE(saved.skippedPictures.empty());
    };
    std::map<std::string, std::string> expected = {{"fifo-link.htm", "<special file>"},
                                                   {"result.fifo", "<special file>"},
                                                   {"result.sock", "<special file>"}};
    MakeFifo(temp / "out" / "result.fifo");
    fs::create_symlink("result.fifo", temp / "out" / "fifo-link.htm");
    for (const char* target : {"result.fifo", "fifo-link.htm"}) {
        SCOPED_TRACE(target);
        // The reader is there before the writer comes; the result fits the pipe's buffer.
        const int reader = ::open((temp / "out" / "result.fifo").c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        save(target);
        char buffer[256];
        const ssize_t got = ::read(reader, buffer, sizeof buffer);
        ::close(reader);
        EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), written);
    }
    {
        SCOPED_TRACE("a socket");
        SocketListener listener(temp / "out" / "result.sock");
        save("result.sock");
        EXPECT_EQ(listener.Received(), written);
    }
    // The numbers of the null device, on a node of our own.
    if (RunningAsRoot() && MakeDevice(temp / "out" / "null", S_IFCHR, 1, 3)) {
        SCOPED_TRACE("a character device");
        save("null");
        expected["null"] = "<special file>";
    } else {
        std::cout << "not tried here: a character device\n";
    }
    EXPECT_EQ(FolderContents(temp / "out"), expected) << "no picture folder beside any of them";
}

// ---------------------------------------------------------------------------------------------
// Documents that are no regular files

TEST(FaultInjectionTest, OnlyRegularFilesAreReadAsDocuments) {
    TempFolder temp;
    WriteBytes(temp / "doc.htm", "<html></html>");
    fs::create_directory(temp / "folder.htm");
    MakeFifo(temp / "fifo.htm");
    fs::create_symlink("fifo.htm", temp / "fifo-link.htm");
    fs::create_symlink("doc.htm", temp / "doc-link.htm");
    SocketListener listener(temp / "socket.htm");
    const bool devices = RunningAsRoot() && MakeDevice(temp / "zero.htm", S_IFCHR, 1, 5);
    const struct {
        const char* name;
        int errorNumber;  // -1: read
        const char* reason;
    } cases[] = {
        {"doc.htm", -1, ""},
        {"doc-link.htm", -1, ""},
        {"folder.htm", 0, "it is a folder"},
        {"fifo.htm", 0, "it is a FIFO"},
        {"fifo-link.htm", 0, "it is a FIFO"},
        {"socket.htm", 0, "it is a socket"},
        {"zero.htm", 0, "it is a character device"},
        {"missing.htm", ENOENT, "No such file or directory"},
    };
    const ChildEnd end = RunInChild(
        [&] {
            for (const auto& c : cases) {
                SCOPED_TRACE(c.name);
                if (std::string(c.name) == "zero.htm" && !devices) continue;
                const TextRead read = ReadTextDocument(temp / c.name);
                EXPECT_EQ(ErrorText(read.error), c.reason);
                if (c.errorNumber < 0) continue;
                ASSERT_TRUE(read.error);
                EXPECT_EQ(read.error->errorNumber, c.errorNumber);
                EXPECT_EQ(read.error->path, temp / c.name);
            }
        },
        10s);
    EXPECT_TRUE(end.Passed()) << end.Describe();
}

// Opening a FIFO without blocking still makes its program's open return: a writer waiting on a
// FIFO named as a document would be let through and, once the run closes it unread, die of
// SIGPIPE. The lock, the read and the whole pipeline look at its type and open nothing.
TEST(FaultInjectionTest, AFifoNamedAsADocumentIsNeverOpened) {
    TempFolder temp;
    MakeFifo(temp / "fifo.htm");
    fs::create_symlink("fifo.htm", temp / "fifo-link.htm");
    for (const char* name : {"fifo.htm", "fifo-link.htm"}) {
        SCOPED_TRACE(name);
        const WaitingFifoWriter writer(temp / "fifo.htm");
        {
            const DocumentLock lock(temp / name, DocumentLock::Use::Replace);
            EXPECT_EQ(lock.GetState(), DocumentLock::State::NotTaken);
        }
        EXPECT_EQ(ErrorText(ReadTextDocument(temp / name).error), "it is a FIFO");
        DocumentSettings settings;
        settings.storage = ResultStorage::Batch;
        settings.batchMode = BatchMode::ReplaceOriginal;
        settings.lockDocument = true;
        DocumentHooks hooks;
        const DocumentOutcome outcome =
            ProcessDocument(DocumentSource::File(temp.Path(), name), settings, hooks);
        EXPECT_EQ(outcome.status, DocumentStatus::CannotRead);
        EXPECT_EQ(ErrorText(outcome.error), "it is a FIFO");
        EXPECT_TRUE(writer.StillWaiting()) << "the FIFO was opened";
    }
}

// ---------------------------------------------------------------------------------------------
// Pictures

// Copies the picture relative below folder into the folder out as name, as the pictures of a
// document are copied.
PictureCopyResult CopyInto(const fs::path& folder, const fs::path& relative, const fs::path& out,
                           const fs::path& name, PictureLookup lookup = PictureLookup::Kernel) {
    PictureTargetFolder to;
    if (std::optional<FileError> error = to.Open(out)) return {PictureOutcome::Failed, *error};
    return CopyPicture(PictureSourceFolder(folder, lookup), relative, to, name);
}

class PictureFaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteBytes(outside / "secret.gif", "secret");
        WriteBytes(outside / "dir" / "secret.gif", "secret in a folder");
        WriteBytes(folder / "real.gif", "GIF89a real");
        WriteBytes(folder / "sub" / "inner.gif", "GIF89a inner");
        fs::create_symlink("real.gif", folder / "inside-link.gif");
        fs::create_symlink("sub", folder / "sub-link");
        fs::create_symlink("../real.gif", folder / "sub" / "up-link.gif");
        fs::create_symlink("../outside/secret.gif", folder / "outside-link.gif");
        fs::create_symlink(outside / "secret.gif", folder / "absolute-link.gif");
        fs::create_symlink(folder / "real.gif", folder / "absolute-inside.gif");
        fs::create_symlink("../doc/real.gif", folder / "roundabout.gif");
        fs::create_symlink("../outside/dir", folder / "linked-folder");
        fs::create_symlink("/etc/passwd", folder / "passwd.gif");
        fs::create_symlink("nowhere.gif", folder / "dangling.gif");
        fs::create_symlink("loop-b.gif", folder / "loop-a.gif");
        fs::create_symlink("loop-a.gif", folder / "loop-b.gif");
        fs::create_symlink("fifo.gif", folder / "fifo-link.gif");
        fs::create_directory(folder / "folder.gif");
        fs::create_directory(out);
        MakeFifo(folder / "fifo.gif");
    }

    TempFolder temp;
    const fs::path folder = temp / "doc";
    const fs::path outside = temp / "outside";
    const fs::path out = temp / "out";
};

// A link is followed while it stays inside the document's folder, by the kernel or by the walk
// alike. One to an absolute path, or one that climbs above the folder, counts as leading out even
// where it would come back in: where the folder lies is never asked of a path, which a swap could
// change. A loop of links is a picture left out too, not a failure of the document.
TEST_F(PictureFaultTest, OnlyRegularFilesInsideTheDocumentsFolderAreCopied) {
    SocketListener listener(folder / "socket.gif");
    const bool devices = RunningAsRoot() && MakeDevice(folder / "zero.gif", S_IFCHR, 1, 5);
    fs::create_symlink("doc", temp / "doc-link");
    const char* const outsideFolder = "it lies outside the document's folder";
    const struct {
        const char* source;  // below the temporary folder: its document's folder, then the rest
        PictureOutcome outcome;
        const char* reason;
        const char* copied;  // the bytes of the copy; nullptr: no copy
    } cases[] = {
        {"doc/real.gif", PictureOutcome::Copied, "", "GIF89a real"},
        {"doc/sub/inner.gif", PictureOutcome::Copied, "", "GIF89a inner"},
        {"doc/inside-link.gif", PictureOutcome::Copied, "", "GIF89a real"},
        {"doc/sub-link/inner.gif", PictureOutcome::Copied, "", "GIF89a inner"},
        {"doc/sub/up-link.gif", PictureOutcome::Copied, "", "GIF89a real"},
        {"doc/sub-link/up-link.gif", PictureOutcome::Copied, "", "GIF89a real"},
        {"doc-link/real.gif", PictureOutcome::Copied, "", "GIF89a real"},
        {"doc/outside-link.gif", PictureOutcome::Skipped, outsideFolder, nullptr},
        {"doc/absolute-link.gif", PictureOutcome::Skipped, outsideFolder, nullptr},
        {"doc/absolute-inside.gif", PictureOutcome::Skipped, outsideFolder, nullptr},
        {"doc/roundabout.gif", PictureOutcome::Skipped, outsideFolder, nullptr},
        {"doc/linked-folder/secret.gif", PictureOutcome::Skipped, outsideFolder, nullptr},
        {"doc/passwd.gif", PictureOutcome::Skipped, outsideFolder, nullptr},
        {"doc/../outside/secret.gif", PictureOutcome::Skipped, outsideFolder, nullptr},
        {"doc/loop-a.gif", PictureOutcome::Skipped, "Too many levels of symbolic links", nullptr},
        {"doc/fifo.gif", PictureOutcome::Skipped, "it is a FIFO", nullptr},
        {"doc/fifo-link.gif", PictureOutcome::Skipped, "it is a FIFO", nullptr},
        {"doc/folder.gif", PictureOutcome::Skipped, "it is a folder", nullptr},
        {"doc/socket.gif", PictureOutcome::Skipped, "it is a socket", nullptr},
        {"doc/zero.gif", PictureOutcome::Skipped, "it is a character device", nullptr},
        {"doc/dangling.gif", PictureOutcome::Missing, "", nullptr},
        {"doc/missing.gif", PictureOutcome::Missing, "", nullptr},
        {"doc/real.gif/x.gif", PictureOutcome::Missing, "", nullptr},
        {"gone/real.gif", PictureOutcome::Missing, "", nullptr},
    };
    const ChildEnd end = RunInChild(
        [&] {
            for (const PictureLookup lookup : {PictureLookup::Kernel, PictureLookup::Walk}) {
                for (const auto& c : cases) {
                    SCOPED_TRACE(std::string(c.source) +
                                 (lookup == PictureLookup::Walk ? ", walked" : ""));
                    if (std::string(c.source) == "doc/zero.gif" && !devices) continue;
                    const fs::path source(c.source);
                    const fs::path documentFolder = temp / *source.begin();
                    const fs::path relative = source.lexically_relative(*source.begin());
                    const PictureCopyResult copy =
                        CopyInto(documentFolder, relative, out, "copy.gif", lookup);
                    EXPECT_EQ(copy.outcome, c.outcome) << FileErrorText(copy.error);
                    if (c.outcome == PictureOutcome::Skipped) {
                        EXPECT_EQ(FileErrorText(copy.error), c.reason);
                        EXPECT_EQ(copy.error.path, temp / c.source);
                    }
                    if (c.copied) {
                        EXPECT_EQ(ReadBytes(out / "copy.gif"), c.copied);
                    } else {
                        EXPECT_FALSE(fs::exists(out / "copy.gif"));
                    }
                    fs::remove(out / "copy.gif");
                }
            }
        },
        20s);
    EXPECT_TRUE(end.Passed()) << end.Describe();
    EXPECT_TRUE(FolderContents(out).empty()) << "no temporary file is left behind";
}

// The race that a check of the real path left open: the picture folder, or the document's
// folder itself, swapped for a link to another folder after the pictures were looked for. The
// document's folder is opened once and every picture is found below that open folder, so that
// what is swapped in after it was opened leads nowhere.
TEST_F(PictureFaultTest, AFolderSwappedForALinkLeadsNowhereOut) {
    WriteBytes(folder / "x_files" / "secret.gif", "GIF89a the document's own");
    WriteBytes(outside / "x_files" / "secret.gif", "secret");
    for (const PictureLookup lookup : {PictureLookup::Kernel, PictureLookup::Walk}) {
        SCOPED_TRACE(lookup == PictureLookup::Walk ? "walked" : "by the kernel");
        PictureTargetFolder to;
        ASSERT_EQ(ErrorText(to.Open(out)), "");
        {
            const PictureSourceFolder from(folder, lookup);
            fs::rename(folder / "x_files", temp / "x_files-away");
            fs::create_symlink("../outside/x_files", folder / "x_files");
            const PictureCopyResult copy = CopyPicture(from, "x_files/secret.gif", to, "a.gif");
            EXPECT_EQ(copy.outcome, PictureOutcome::Skipped);
            EXPECT_EQ(FileErrorText(copy.error), "it lies outside the document's folder");
            fs::remove(folder / "x_files");
            fs::rename(temp / "x_files-away", folder / "x_files");
        }
        {
            const PictureSourceFolder from(folder, lookup);
            fs::rename(folder, temp / "doc-away");
            fs::create_symlink("outside", folder);
            const PictureCopyResult copy = CopyPicture(from, "x_files/secret.gif", to, "b.gif");
            EXPECT_EQ(copy.outcome, PictureOutcome::Copied) << FileErrorText(copy.error);
            EXPECT_EQ(ReadBytes(out / "b.gif"), "GIF89a the document's own");
            fs::remove(folder);
            fs::rename(temp / "doc-away", folder);
        }
        fs::remove(out / "b.gif");
    }
    EXPECT_TRUE(FolderContents(out).empty());
}

// A link waiting in the result's picture folder must not send a picture elsewhere: a link at a
// picture's name is replaced by the picture itself (renamed over it), a picture folder that is a
// link is refused, and one swapped for a link after it was opened gets the pictures all the same
// (they go into the folder that was opened). Nothing outside ever changes.
TEST_F(PictureFaultTest, ALinkInTheResultsPictureFolderRedirectsNothing) {
    WriteBytes(outside / "victim.gif", "not to be replaced");
    WriteBytes(outside / "else" / "image.gif", "nor this");
    fs::create_directory(out / "r");
    fs::create_symlink(outside / "victim.gif", out / "r" / "linked.gif");
    fs::create_symlink("../../outside/victim.gif", out / "r" / "relative.gif");
    fs::create_symlink("nowhere.gif", out / "r" / "dangling.gif");
    fs::create_symlink(outside / "else", out / "linked-folder");
    MakeFifo(out / "r" / "fifo.gif");
    const std::map<std::string, std::string> outsideBefore = FolderContents(outside);
    for (const char* name : {"linked.gif", "relative.gif", "dangling.gif"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(CopyInto(folder, "real.gif", out / "r", name).outcome, PictureOutcome::Copied);
        EXPECT_FALSE(fs::is_symlink(out / "r" / name));
        EXPECT_EQ(ReadBytes(out / "r" / name), "GIF89a real");
    }
    EXPECT_FALSE(fs::exists(out / "r" / "nowhere.gif")) << "the dangling link was not followed";
    const PictureCopyResult fifo = CopyInto(folder, "real.gif", out / "r", "fifo.gif");
    EXPECT_EQ(fifo.outcome, PictureOutcome::Failed);
    EXPECT_EQ(ErrorText(fifo.error), "it is a FIFO");
    EXPECT_EQ(KindOf(out / "r" / "fifo.gif"), S_IFIFO);

    const PictureCopyResult linked =
        CopyInto(folder, "real.gif", out / "linked-folder", "image.gif");
    EXPECT_EQ(linked.outcome, PictureOutcome::Failed);
    EXPECT_EQ(linked.error.path, out / "linked-folder");
    EXPECT_EQ(ErrorText(linked.error), "it is a symbolic link");

    PictureTargetFolder to;
    ASSERT_EQ(ErrorText(to.Open(out / "swapped")), "");
    EXPECT_TRUE(to.Made());
    fs::rename(out / "swapped", out / "swapped-away");
    fs::create_symlink(outside / "else", out / "swapped");
    EXPECT_EQ(CopyPicture(PictureSourceFolder(folder), "real.gif", to, "image.gif").outcome,
              PictureOutcome::Copied);
    EXPECT_EQ(ReadBytes(out / "swapped-away" / "image.gif"), "GIF89a real");
    EXPECT_EQ(FolderContents(outside), outsideBefore);
}

// A sparse picture of 64 GiB takes no disk: it is copied in chunks with its holes kept, never
// read into memory.
TEST_F(PictureFaultTest, AHugeSparsePictureIsCopiedWithItsHoles) {
    const std::uint64_t size = std::uint64_t(64) << 30;
    {
        std::ofstream picture(folder / "huge.gif", std::ios::binary);
        picture << "GIF89a";
    }
    fs::resize_file(folder / "huge.gif", size);
    {
        std::fstream picture(folder / "huge.gif", std::ios::binary | std::ios::in | std::ios::out);
        picture.seekp(static_cast<std::streamoff>(size / 2));
        picture << "middle";
    }
    const PictureCopyResult copy = CopyInto(folder, "huge.gif", out, "huge.gif");
    ASSERT_EQ(copy.outcome, PictureOutcome::Copied) << FileErrorText(copy.error);
    EXPECT_EQ(fs::file_size(out / "huge.gif"), size);
    struct stat status {};
    ASSERT_EQ(::stat((out / "huge.gif").c_str(), &status), 0);
    EXPECT_LT(status.st_blocks * 512, 64 << 20) << "the holes are holes in the copy too";
    std::ifstream copied(out / "huge.gif", std::ios::binary);
    char start[7] = {};
    copied.read(start, 6);
    EXPECT_STREQ(start, "GIF89a");
    copied.seekg(static_cast<std::streamoff>(size / 2));
    char middle[7] = {};
    copied.read(middle, 6);
    EXPECT_STREQ(middle, "middle");
}

// ---------------------------------------------------------------------------------------------
// Limits

// Under ulimit -f a write past the limit fails with EFBIG: the program goes on and says so, and
// no part of the file is left under any name.
TEST(FaultInjectionTest, AFileSizeLimitIsAFailedWriteWithNoPartLeft) {
    TempFolder temp;
    WriteBytes(temp / "old.htm", "old bytes");
    WriteBytes(temp / "doc" / "big.gif", std::string(100'000, 'p'));
    fs::create_directory(temp / "out");
    const ChildEnd end = RunInChild(
        [&] {
            IgnoreFileSizeSignal();
            const rlimit limit{16384, 16384};
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
            const std::string big(100'000, 'x');
            EXPECT_EQ(ErrorText(SaveTextFile(temp / "new.htm", big)), "File too large");
            EXPECT_EQ(ErrorText(WriteFileAtomically(temp / "old.htm", big)), "File too large");
            const PictureCopyResult copy =
                CopyInto(temp / "doc", "big.gif", temp / "out", "big.gif");
            EXPECT_EQ(copy.outcome, PictureOutcome::Failed);
            EXPECT_EQ(copy.error.path, temp / "out" / "big.gif");
            EXPECT_EQ(copy.error.errorNumber, EFBIG);
            EXPECT_EQ(FileErrorText(copy.error), "File too large");
            EXPECT_EQ(ErrorText(WriteFileAtomically(temp / "small.htm", "small")), "");
        },
        20s);
    EXPECT_TRUE(end.Passed()) << end.Describe();
    EXPECT_EQ(FolderContents(temp.Path()),
              (std::map<std::string, std::string>{{"doc", "<folder>"},
                                                  {"doc/big.gif", std::string(100'000, 'p')},
                                                  {"old.htm", "old bytes"},
                                                  {"out", "<folder>"},
                                                  {"small.htm", "small"}}));
}

// The limit follows what the process may take: with an address-space or data limit 300 MB above
// what it uses, a document may have a third of that. Threads about to start take their stacks
// (8 MiB here) and the allocator's heap for each (64 MiB) out of the address space only.
TEST(FaultInjectionTest, TheSizeLimitFollowsTheProcessLimits) {
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        SCOPED_TRACE(resource == RLIMIT_AS ? "address space" : "data");
        TempFolder temp;
        WriteBytes(temp / "doc.htm", "");
        fs::resize_file(temp / "doc.htm", 120'000'000);
        const ChildEnd end = RunInChild(
            [&] {
                std::ifstream statm("/proc/self/statm");
                std::uint64_t size = 0, resident = 0, shared = 0, text = 0, library = 0, data = 0;
                statm >> size >> resident >> shared >> text >> library >> data;
                const std::uint64_t used =
                    (resource == RLIMIT_AS ? size : data) * ::sysconf(_SC_PAGESIZE);
                const rlimit limit{used + 300'000'000, RLIM_INFINITY};
                ASSERT_EQ(::setrlimit(resource, &limit), 0);
                const std::uint64_t documentLimit = DocumentSizeLimit();
                EXPECT_LE(documentLimit, 100'000'000u);
                EXPECT_GT(documentLimit, 90'000'000u);
                pthread_attr_t stack;
                ASSERT_EQ(::pthread_attr_init(&stack), 0);
                ASSERT_EQ(::pthread_attr_setstacksize(&stack, 8 << 20), 0);
                ASSERT_EQ(::pthread_setattr_default_np(&stack), 0);
                ::pthread_attr_destroy(&stack);
                const double threadsTake = double(UsableMemory(0)) - double(UsableMemory(2));
                EXPECT_NEAR(threadsTake, resource == RLIMIT_AS ? 2 * (72 << 20) : 0, 1 << 20);
                const TextRead read = ReadTextDocument(temp / "doc.htm");
                EXPECT_EQ(ErrorText(read.error), "too large to optimize: 120000000 bytes");
            },
            20s);
        EXPECT_TRUE(end.Passed()) << end.Describe();
    }
}

// Memory that runs out before the document is measured: the message gives the file's size, not
// the nothing measured so far ("too large to optimize: 0 bytes").
// What is tricky: the allocator serves a request its main heap cannot from the heap another
// thread left behind, so that the limit must hold in a process no earlier test ran threads in:
// the test runs itself again, in a fresh process, with the file named in the environment.
TEST(FaultInjectionTest, MemoryThatRunsOutBeforeTheTextIsMeasuredNamesTheFilesSize) {
#ifdef SAPWICK_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
    if (const char* document = std::getenv("SAPWICK_DOCUMENT_UNDER_LIMIT")) {
        std::ifstream statm("/proc/self/statm");
        std::uint64_t size = 0;
        statm >> size;
        // Too little for the buffer the text is read through.
        const rlimit limit{size * ::sysconf(_SC_PAGESIZE) + 256 * 1024UL, RLIM_INFINITY};
        ASSERT_EQ(::setrlimit(RLIMIT_AS, &limit), 0);
        ReadOptions options;
        options.sizeLimit = 1'000'000;
        const TextRead read = ReadTextDocument(document, options);
        EXPECT_EQ(ErrorText(read.error), "too large to optimize: 39 bytes");
        return;
    }
    TempFolder temp;
    WriteBytes(temp / "doc.htm", "<html><body><p>text</p></body></html>\r\n");
    const ChildEnd end = RunInChild(
        [&] {
            ::setenv("SAPWICK_DOCUMENT_UNDER_LIMIT", (temp / "doc.htm").c_str(), 1);
            const std::string program = fs::read_symlink("/proc/self/exe").string();
            std::string filter = std::string("--gtest_filter=") +
                                 ::testing::UnitTest::GetInstance()->current_test_suite()->name() +
                                 "." +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
            char* argv[] = {const_cast<char*>(program.c_str()), filter.data(), nullptr};
            ::execv(argv[0], argv);
            ADD_FAILURE() << "cannot run " << program;
        },
        20s);
    EXPECT_TRUE(end.Passed()) << end.Describe();
}

// An endless stream (standard input from a device that never ends) stops at the limit.
TEST(FaultInjectionTest, AnEndlessStreamStopsAtTheLimit) {
    const ChildEnd end = RunInChild(
        [] {
            ::signal(SIGPIPE, SIG_IGN);
            int ends[2];
            ASSERT_EQ(::pipe(ends), 0);
            std::thread endless([&] {
                const std::string line(4096, 'x');
                while (::write(ends[1], line.data(), line.size()) > 0) {
                }
                ::close(ends[1]);
            });
            ReadOptions options;
            options.sizeLimit = 10'000'000;
            const TextRead read = ReadTextStream(ends[0], options);
            ::close(ends[0]);
            endless.join();
            EXPECT_EQ(ErrorText(read.error), "too large to optimize: more than 10000000 bytes");
            EXPECT_EQ(read.text, "");
        },
        20s);
    EXPECT_TRUE(end.Passed()) << end.Describe();
}

// ---------------------------------------------------------------------------------------------
// Permissions, as an ordinary user (the tests drop root for these)

TEST(FaultInjectionTest, WhatThisUserMayNotTouchFailsWithItsReason) {
    TempFolder temp;
    WriteBytes(temp / "locked" / "doc.htm", "old");
    WriteBytes(temp / "docs" / "secret.htm", "<html></html>");
    WriteBytes(temp / "docs" / "secret.gif", "GIF89a");
    fs::create_directory(temp / "out");
    RunAsOrdinaryUser(temp.Path(), [&] {
        fs::permissions(temp / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        fs::permissions(temp / "docs" / "secret.htm", fs::perms::none);
        fs::permissions(temp / "docs" / "secret.gif", fs::perms::none);
        EXPECT_EQ(ErrorText(SaveTextFile(temp / "locked" / "doc.htm", "new")), "Permission denied");
        EXPECT_EQ(ErrorText(SaveTextFile(temp / "locked" / "new.htm", "new")), "Permission denied");
        EXPECT_EQ(ReadBytes(temp / "locked" / "doc.htm"), "old");
        EXPECT_EQ(FolderContents(temp / "locked").size(), 1u);
        const TextRead read = ReadTextDocument(temp / "docs" / "secret.htm");
        EXPECT_EQ(ErrorText(read.error), "Permission denied");
        EXPECT_EQ(read.error->errorNumber, EACCES);
        const PictureCopyResult copy =
            CopyInto(temp / "docs", "secret.gif", temp / "out", "secret.gif");
        EXPECT_EQ(copy.outcome, PictureOutcome::Failed);
        EXPECT_EQ(copy.error.path, temp / "docs" / "secret.gif");
        EXPECT_EQ(FileErrorText(copy.error), "Permission denied");
        EXPECT_TRUE(FolderContents(temp / "out").empty());
        fs::permissions(temp / "locked", fs::perms::owner_all);
    });
}

// ---------------------------------------------------------------------------------------------
// kill -9 in the middle of writes

// A child writes results over and over (new files and one file replaced again and again) and is
// killed at a random moment; every name then holds its old bytes or a whole result, never a part.
// A file being written has no name, so that nothing but the hidden name a replacing file has for
// a moment before its rename can be left; the next batch that writes there removes that.
TEST(FaultInjectionTest, AKillInTheMiddleOfAWriteLeavesOldOrWholeFiles) {
    const std::string first(3 << 20, 'a');
    const std::string second(5 << 20, 'b');
    std::mt19937 random(20240611);
    for (int trial = 0; trial < 6; ++trial) {
        SCOPED_TRACE(trial);
        TempFolder temp;
        WriteBytes(temp / "replaced.htm", first);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int round = 0;; ++round) {
                const std::string& bytes = round % 2 ? first : second;
                WriteFileAtomically(temp / "replaced.htm", bytes);
                WriteFileAtomically(temp / ("new-" + std::to_string(round) + ".htm"), bytes);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 120));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        for (const auto& [name, bytes] : FolderContents(temp.Path())) {
            if (name.starts_with(".sapwick-")) continue;  // a temporary file of the killed run
            SCOPED_TRACE(name);
            const int round = name == "replaced.htm" ? -1 : std::stoi(name.substr(4));
            if (round < 0) {
                EXPECT_TRUE(bytes == first || bytes == second) << bytes.size() << " bytes";
            } else {
                EXPECT_TRUE(bytes == (round % 2 ? first : second)) << bytes.size() << " bytes";
            }
        }
        const ChildEnd later =
            RunInChild([&] { EXPECT_EQ(ErrorText(WriteInABatch(temp / "later", "")), ""); });
        EXPECT_TRUE(later.Passed()) << later.Describe();
        for (const auto& [name, bytes] : FolderContents(temp.Path())) {
            EXPECT_FALSE(name.starts_with(".sapwick-")) << name << " is left behind";
        }
    }
}

}  // namespace
}  // namespace sapwick::testing
