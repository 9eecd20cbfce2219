#include "gradebook_test.h"

#include "support.h"

#include <sys/stat.h>

namespace vysledky {

INSTANTIATE_TEST_SUITE_P(Engine, GradebookTest, ::testing::Values(SqliteBackend()), BackendName);

namespace {

mode_t permissions(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Names and grades are the teacher's own: a gradebook that is made, and the folders made for
// it, are open to their owner only, whatever the umask; folders that were there stay as they are.
TEST(SqliteGradebook, MadeForItsOwnerOnly) {
    TempDir dir;
    const mode_t before = permissions(dir.path().string());
    const mode_t previous = umask(022);
    const std::string path = dir.file("data/vysledky/vysledky.sqlite");
    {
        Gradebook gradebook(ParseDatabaseLocation(QString::fromStdString(path)));
        NewResult result;
        result.bytes = "bytes";
        result.result.student = "novak";
        gradebook.Add(result);
        EXPECT_EQ(permissions(path + "-wal"), 0600u);
    }
    umask(previous);
    EXPECT_EQ(permissions(path), 0600u);
    EXPECT_EQ(permissions(dir.file("data/vysledky")), 0700u);
    EXPECT_EQ(permissions(dir.file("data")), 0700u);
    EXPECT_EQ(permissions(dir.path().string()), before);
}

} // namespace
} // namespace vysledky
