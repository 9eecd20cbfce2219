#include "binaryfile.h"
#include "dictionary.h"
#include "dictionarypeer.h"
#include "fixtures.h"
#include "ioerror.h"
#include "package.h"
#include "systemfile.h"
#include "testreport.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

formats::PackageContents SmallPackage() {
    formats::PackageContents contents;
    contents.header.Title = "Title";
    contents.forms = {MakeForm({0, 1, 2}, {1, 2, 3})};
    contents.records = {MakeRecord(1, "r0"), EmptyRecord(), MakeRecord(2, "r2")};
    return contents;
}

constexpr int NotAPackage = -1;

// Opens the bytes and seeks every record; returns the error code, NotAPackage for a file the
// reader refuses by its layout, or 0 when all went well.
int ReadAll(const std::string& path, formats::Package& package) {
    try {
        package.ReadPackageHeader(path, 0);
        for (std::uint16_t n : {0, 1, 2, 0}) {
            package.SeekQuestion(n);
        }
    } catch (const IoError& e) {
        return e.code();
    } catch (const formats::NotAPackageError&) {
        return NotAPackage;
    }
    return 0;
}

TEST(MalformedPackages, EveryTruncationIsRefused) {
    TempDir dir;
    const std::string path = dir.file("cut.dat");
    const std::string full = formats::EncodePackage(SmallPackage(), DefaultScrambleKey);
    for (std::size_t length = 0; length < full.size(); ++length) {
        WriteBytes(path, full.substr(0, length));
        formats::Package package(DefaultScrambleKey);
        // Once the form count is read, a cut before the records leaves forms past the end.
        const bool formsCut =
            length > formats::FormCountOffset + 1 && length < formats::FirstRecordOffset(1);
        EXPECT_EQ(ReadAll(path, package), formsCut ? NotAPackage : 100) << "cut at " << length;
    }
    WriteBytes(path, full);
    formats::Package package(DefaultScrambleKey);
    EXPECT_EQ(ReadAll(path, package), 0);
}

struct Corruption {
    const char* name;
    std::size_t offset;
    std::string bytes;
    int code;
};

void PrintTo(const Corruption& c, std::ostream* out) {
    *out << c.name;
}

class CorruptPackages : public ::testing::TestWithParam<Corruption> {};

TEST_P(CorruptPackages, FailWithAClearErrorOrReadSoundly) {
    TempDir dir;
    std::string bytes = formats::EncodePackage(SmallPackage(), DefaultScrambleKey);
    bytes.replace(GetParam().offset, GetParam().bytes.size(), GetParam().bytes);
    WriteBytes(dir.file("bad.dat"), bytes);
    formats::Package package(DefaultScrambleKey);
    EXPECT_EQ(ReadAll(dir.file("bad.dat"), package), GetParam().code);
}

const std::size_t Record0 = formats::FirstRecordOffset(1);

INSTANTIATE_TEST_SUITE_P(
    Table, CorruptPackages,
    ::testing::Values(
        Corruption{"titleLengthPastTheEnd", 0, "\xff\xff", NotAPackage},
        Corruption{"formCountLargerThanTheFile", formats::FormCountOffset, "\xc8", NotAPackage},
        Corruption{"titleLongerThanSixtyBytes", 0, "\x3d", NotAPackage},
        Corruption{"noFormsReadsFormBytesAsRecords", formats::FormCountOffset, std::string(1, '\0'),
                   0},
        Corruption{"questionLengthPastTheEnd", Record0 + 2, "\xff\xf0", 100},
        Corruption{"areaElevenReadsTheTexts", Record0 + 1, "\x0b", 0},
        Corruption{"area255ReadsTheTexts", Record0 + 1, "\xff", 0},
        Corruption{"areaZeroSkipsTheTextsThatFollow", Record0 + 1, std::string(1, '\0'), 100},
        Corruption{"answerKeysBeyondThree", formats::FormsOffset + 804, "\x04\xff\x80", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MalformedPackages, RecordNumbersBeyondTheLastRecord) {
    TempDir dir;
    WritePackage(dir.file("p.dat"), SmallPackage(), DefaultScrambleKey);
    formats::Package package(DefaultScrambleKey);
    package.ReadPackageHeader(dir.file("p.dat"), 0);
    for (std::uint16_t n : {3, 9998, 65535}) {
        EXPECT_THROW(package.SeekQuestion(n), IoError) << n;
        package.SeekQuestion(2);
        EXPECT_EQ(package.Record().Question, "r2 question");
    }
    // Only the low 16 bits of a question number count: 65536 + 2 asks record 2.
    package.SeekQuestion(static_cast<std::uint16_t>(65536 + 2));
    EXPECT_EQ(package.Record().Area, 2);
}

TEST(MalformedDictionaries, GarbageNulsAndHugeLinesLoadWithoutHarm) {
    using namespace preklad;
    std::mt19937 random(3);
    std::string garbage(200000, '\0');
    for (char& c : garbage) {
        c = static_cast<char>(random() % 255 + 1);
    }
    const std::pair<const char*, std::string> inputs[] = {
        {"binary garbage", garbage},
        {"ten megabyte line", std::string(10 << 20, 'a') + ";b;c;1"},
        {"nul bytes", std::string("a;b;c;1\r\n\0\0x;y;z;1", 17)},
        {"byte order mark", "\xef\xbb\xbf"
                            "a;b;c;1\r\n"},
        {"carriage returns only", "a;b;c;1\rd;e;f;1\r\r"},
        {"separators only", ";;;;;;;;\r\n;\r\n;;;"},
    };
    // Every filter over the small inputs. The huge line lies in document 1: it gets each single
    // document and all of them, each pass reading its 10 MB.
    const auto filtered = [](const std::string& bytes, int mask) {
        return bytes.size() < (1 << 20) || mask == 0 || mask == 255 ||
               std::has_single_bit(unsigned(mask));
    };
    for (const auto& [name, bytes] : inputs) {
        Dictionary dictionary(bytes, DefaultEncoding, "");
        for (int mask = 0; mask < 256; ++mask) {
            if (!filtered(bytes, mask)) {
                continue;
            }
            dictionary.FilterByDocument(static_cast<std::uint8_t>(mask));
            const int index = dictionary.NearestIndex(garbage.substr(0, 40));
            EXPECT_EQ(index == -1, dictionary.DocumentLinesCount() == 0) << name;
            if (index >= 0) {
                EXPECT_NO_THROW(ParseLine(DictionaryPeer::DocumentLine(dictionary, index))) << name;
            }
        }
    }
    EXPECT_EQ(Dictionary(std::string("a;b;c;1\r\n\0x;y;z;1", 17), DefaultEncoding, "")
                  .DocumentLinesCount(),
              1);
}

#ifndef _WIN32 // file size limits, FIFOs, devices and links as POSIX has them
// A file size limit makes every write past it fail as a full disk would, once the programs ignore
// the signal that would otherwise kill them.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        IgnoreFileSizeLimitSignal();
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

  private:
    rlimit saved_{};
};

TEST(NothingLost, AReportCutShortByAFullDiskLeavesTheEarlierReports) {
    TempDir dir;
    const std::string path = dir.file("TEST.DAT");
    const std::string earlier = "Test vykonán dne: 1.1.2026\r\nPoměry\r\nKapitola 4: 50%\r\n";
    WriteBytes(path, earlier);
    for (rlim_t room : {0, 1, 5, 20}) {
        FileSizeLimit limit(earlier.size() + room);
        EXPECT_THROW(formats::AppendTestReport(path, std::string(100000, 'x')), IoError) << room;
    }
    EXPECT_EQ(ReadBytes(path), earlier);
}

TEST(NothingLost, AFirstReportThatFailsLeavesNoFile) {
    TempDir dir;
    const std::string path = dir.file("TEST.DAT");
    {
        FileSizeLimit limit(10);
        EXPECT_THROW(formats::AppendTestReport(path, std::string(100000, 'x')), IoError);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Under `ulimit -f` a write past the limit raises SIGXFSZ, which kills a process that does not
// ignore it, in the middle of the append. Run in a child, so that the test survives a kill.
TEST(NothingLost, AFileSizeLimitFailsTheAppendInsteadOfKillingTheProgram) {
    TempDir dir;
    const std::string path = dir.file("TEST.DAT");
    const std::string earlier = "Test vykonán dne: 1.1.2026\r\n";
    WriteBytes(path, earlier);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        IgnoreFileSizeLimitSignal();
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = earlier.size() + 5;
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            formats::AppendTestReport(path, std::string(100000, 'x'));
        } catch (const IoError& e) {
            _exit(e.code() == IoError::DiskFull ? 0 : 2);
        }
        _exit(3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(path), earlier);
}

// Whatever stands under a file's name, opening it never blocks, and only a regular file is read
// or written; the error names the file.
TEST(NotAFile, FifosDevicesAndFoldersAreRefusedWithoutBlocking) {
    TempDir dir;
    const std::string fifo = dir.file("pipe");
    mkfifo(fifo.c_str(), 0600);
    const std::string readFifo = dir.file("read-pipe");
    mkfifo(readFifo.c_str(), 0600);
    const int reader = open(readFifo.c_str(), O_RDONLY | O_NONBLOCK); // a FIFO with a reader
    const std::pair<std::string, int> files[] = {{fifo, IoError::NotRegularFile},
                                                 {readFifo, IoError::NotRegularFile},
                                                 {"/dev/zero", IoError::NotRegularFile},
                                                 {"/dev/null", IoError::NotRegularFile},
                                                 {dir.path().string(), IoError::AccessDenied}};
    for (const auto& [path, code] : files) {
        for (auto mode : {BinaryFile::Mode::Read, BinaryFile::Mode::Append}) {
            try {
                BinaryFile file(path, mode);
                ADD_FAILURE() << path << " opened";
            } catch (const IoError& e) {
                EXPECT_EQ(e.code(), code) << path;
                EXPECT_EQ(e.path(), path);
            }
        }
    }
    EXPECT_THROW(formats::AppendTestReport(fifo, "report\r\n"), IoError);
    formats::Package package(DefaultScrambleKey);
    EXPECT_THROW(package.ReadPackageHeader(fifo, 0), IoError);
    close(reader);
}

TEST(NotAFile, AnExclusiveCreateNeverFollowsALink) {
    TempDir dir;
    WriteBytes(dir.file("victim"), "keep me");
    std::filesystem::create_symlink(dir.file("victim"), dir.file("link"));
    std::filesystem::create_symlink(dir.file("nothing"), dir.file("dangling"));
    for (const char* name : {"victim", "link", "dangling"}) {
        EXPECT_THROW(BinaryFile(dir.file(name), BinaryFile::Mode::CreateNew), IoError) << name;
    }
    EXPECT_EQ(ReadBytes(dir.file("victim")), "keep me");
    EXPECT_FALSE(std::filesystem::exists(dir.file("nothing")));
}

// A link planted as TEST.DAT would lead the report into another file of the user: the append
// refuses it, as a link to a file and as a link to a file not there yet.
TEST(NotAFile, AReportIsNeverAppendedThroughALink) {
    TempDir dir;
    WriteBytes(dir.file("victim"), "keep me");
    std::filesystem::create_symlink(dir.file("victim"), dir.file("TEST.DAT"));
    std::filesystem::create_symlink(dir.file("nothing"), dir.file("dangling.dat"));
    for (const char* name : {"TEST.DAT", "dangling.dat"}) {
        try {
            formats::AppendTestReport(dir.file(name), "report\r\n");
            ADD_FAILURE() << name << " appended";
        } catch (const IoError& e) {
            EXPECT_EQ(e.code(), IoError::NotRegularFile) << name;
            EXPECT_EQ(e.path(), dir.file(name));
        }
    }
    EXPECT_EQ(ReadBytes(dir.file("victim")), "keep me");
    EXPECT_FALSE(std::filesystem::exists(dir.file("nothing")));
    formats::AppendTestReport(dir.file("plain.dat"), "report\r\n");
    formats::AppendTestReport(dir.file("plain.dat"), "report\r\n");
    EXPECT_EQ(ReadBytes(dir.file("plain.dat")), "report\r\n\r\nreport\r\n");
}
#endif

} // namespace
