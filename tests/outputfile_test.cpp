/*
 * Tests WriteOutputFile on each kind of target: new and existing regular files, a symbolic link
 * placed at the output path, devices reached directly or through a link, FIFOs with and without a
 * reader, descriptor paths, "-" for standard output, and a folder. Failures must be IoError, and
 * the target must be left as the kind of file it was.
 */
#include "fixtures.h"
#include "ioerror.h"
#include "replacefile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

class WriteOutputFileTest : public ::testing::Test {
  protected:
    TempDir dir;
    std::string out = dir.file("out.csv");
    std::string victim = dir.file("victim.txt");
};

TEST_F(WriteOutputFileTest, CreatesANewFileAndReplacesAnOldOne) {
    WriteOutputFile(out, "first");
    EXPECT_EQ(ReadBytes(out), "first");
    WriteOutputFile(out, "second");
    EXPECT_EQ(ReadBytes(out), "second");
}

#ifndef _WIN32 // links, devices, FIFOs and descriptors as POSIX has them
TEST_F(WriteOutputFileTest, ReplacesAPlantedLinkInsteadOfItsTarget) {
    // With a dangling link the target does not exist at all; replacing the link must not create
    // it.
    for (const bool dangling : {false, true}) {
        fs::remove(victim);
        fs::remove(out);
        if (!dangling) {
            WriteBytes(victim, "the user's own file");
        }
        fs::create_symlink(victim, out);
        WriteOutputFile(out, "export");
        // The link itself is replaced by a regular file, and an existing target keeps its own
        // content.
        EXPECT_FALSE(fs::is_symlink(out)) << dangling;
        EXPECT_EQ(ReadBytes(out), "export") << dangling;
        EXPECT_EQ(fs::exists(victim), !dangling) << dangling;
        if (!dangling) {
            EXPECT_EQ(ReadBytes(victim), "the user's own file");
        }
    }
}

TEST_F(WriteOutputFileTest, WritesThroughADeviceAlsoBehindALinkAndLeavesItADevice) {
    fs::create_symlink("/dev/null", out);
    // /dev/null is written both directly and through the link `out`; the link must remain a link
    // afterwards.
    for (const std::string& path : {std::string("/dev/null"), out}) {
        WriteOutputFile(path, "discarded");
        EXPECT_TRUE(fs::is_character_file("/dev/null")) << path;
    }
    EXPECT_TRUE(fs::is_symlink(out));
}

TEST_F(WriteOutputFileTest, WritesThroughAFifoToItsReader) {
    ASSERT_EQ(mkfifo(out.c_str(), 0600), 0);
    auto reader = std::async(std::launch::async, [this] { return ReadBytes(out); });
    // The reader must have opened its end, or the writer is refused for want of one.
    for (int attempt = 0;; ++attempt) {
        try {
            WriteOutputFile(out, "through the pipe");
            break;
        } catch (const IoError&) {
            ASSERT_LT(attempt, 500);
            usleep(10000);
        }
    }
    EXPECT_EQ(reader.get(), "through the pipe");
    EXPECT_TRUE(fs::is_fifo(out));
}

// The FIFO is opened without waiting for a reader, but written with waiting: more than the pipe
// holds reaches a reader that starts late.
TEST_F(WriteOutputFileTest, WritesMoreThanAPipeHoldsToALateReader) {
    ASSERT_EQ(mkfifo(out.c_str(), 0600), 0);
    // Opening the read end without blocking lets this open return before any writer exists; a
    // blocking open would wait for the writer, which has not started yet.
    const int reader = open(out.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    // One MiB of data, so the writer must wait for the reader to drain the pipe.
    const std::string bytes(1 << 20, 'x');
    auto read = std::async(std::launch::async, [reader] {
        usleep(200000);
        // The read end becomes blocking so that read waits for data and returns 0 only after the
        // writer closes.
        fcntl(reader, F_SETFL, fcntl(reader, F_GETFL) & ~O_NONBLOCK);
        std::string got;
        char buffer[65536];
        for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) {
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    });
    EXPECT_NO_THROW(WriteOutputFile(out, bytes));
    const std::string got = read.get();
    close(reader);
    EXPECT_EQ(got.size(), bytes.size());
}

TEST_F(WriteOutputFileTest, AFifoWithoutAReaderIsAnErrorNotAWait) {
    ASSERT_EQ(mkfifo(out.c_str(), 0600), 0);
    EXPECT_THROW(WriteOutputFile(out, "nobody reads"), IoError);
    EXPECT_TRUE(fs::is_fifo(out));
}

TEST_F(WriteOutputFileTest, WritesThroughTheProgramsOwnStreams) {
    const std::string captured = dir.file("captured");
    const int fd = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    // Writing to /dev/fd/N must go to the open descriptor, not to a new file.
    WriteOutputFile("/dev/fd/" + std::to_string(fd), "by descriptor;");
    const int savedOut = dup(STDOUT_FILENO);
    // Standard output is pointed at the captured file so that "-" and /dev/stdout write there. The
    // expected concatenation shows no write truncated the one before it.
    dup2(fd, STDOUT_FILENO);
    WriteOutputFile("-", "dash;");
    WriteOutputFile("/dev/stdout", "stdout");
    // Standard output is restored before checking, so test output goes back to where it was.
    dup2(savedOut, STDOUT_FILENO);
    close(savedOut);
    close(fd);
    EXPECT_EQ(ReadBytes(captured), "by descriptor;dash;stdout");
}
#endif

TEST_F(WriteOutputFileTest, RefusesAFolderAndLeavesIt) {
    fs::create_directory(out);
    try {
        WriteOutputFile(out, "x");
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.code(), IoError::AccessDenied);
        EXPECT_EQ(e.path(), out);
    }
    EXPECT_TRUE(fs::is_directory(out));
}

} // namespace
