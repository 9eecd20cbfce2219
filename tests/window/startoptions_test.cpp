#include "startoptions.h"

#include "fixtures.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

using namespace testrunner;

namespace {

// "balík.dat" with the í of Windows-1250: not valid UTF-8, as names from old archives are.
const std::string Windows1250Name = "bal\xed"
                                    "k.dat";

TEST(StartOptions, ThePackagePathKeepsTheSystemsBytes) {
    const std::string path = "/kurzy/" + Windows1250Name;
    std::vector<std::string> arguments = {"testrunner",     "--form", "2",
                                          "--scramble-key", "0x33",   path};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    StartOptions options;
    ASSERT_TRUE(ParseStartOptions(static_cast<int>(argv.size()), argv.data(), options));
    EXPECT_EQ(options.packagePath, path);
    EXPECT_EQ(options.formIndex, 2);
    EXPECT_EQ(options.scrambleKey, 0x33);
}

TEST(StartOptions, ANameFromTheFileDialogLeadsBackToTheFilesBytes) {
    TempDir dir;
    const std::string odd = dir.file(Windows1250Name);
    const std::string plain = dir.file("balík.dat");
    WriteBytes(odd, "x");
    WriteBytes(plain, "y");
    // The dialog shows the odd name decoded, with a replacement character for the byte.
    const QString shown = QFile::decodeName(QByteArray::fromStdString(odd));
    ASSERT_NE(QFile::encodeName(shown).toStdString(), odd);
    EXPECT_EQ(SystemPath(shown), odd);
    EXPECT_EQ(SystemPath(QString::fromStdString(plain)), plain);
    EXPECT_EQ(SystemPath(QString()), "");
}

} // namespace
