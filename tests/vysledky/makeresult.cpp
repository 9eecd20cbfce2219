// Writes one result file of the 50-question classroom exam for the command-line tests:
//   vysledky_make_result PATH [--right N] [--minutes M] [--date D] [--passed 0|1]
//                        [--percent N] [--keys zero|PACKAGE:FORM] [--keys-from-given]
//                        [--package-name NAME] [--title TITLE]
// Keys cycle 0 to 3 unless given; the first N positions are right, the others give key + 1.
// Percentage and verdict follow the runner's rule unless --percent or --passed change them.
// --keys-from-given rewrites every key to the answer given, as a forger copying them would.
#include "buildkey.h"
#include "package.h"
#include "resultfile.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr, "usage: vysledky_make_result PATH [--right N] [--minutes M] [--date D] "
                         "[--passed 0|1] [--percent N] [--keys zero|PACKAGE:FORM] "
                         "[--keys-from-given] [--package-name NAME] [--title TITLE]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return usage();
    }
    constexpr int Positions = 50;
    int right = 30, percent = -1, passed = -1;
    bool keysFromGiven = false;
    formats::ResultRecord record;
    record.packageFileName = "zkouska-cs.dat";
    record.title = "Zkouška z řízení projektů";
    record.dateText = "15.12.2026";
    double minutes = 30;
    std::array<int, Positions> keys{};
    for (int p = 0; p < Positions; ++p) {
        keys[static_cast<std::size_t>(p)] = p % 4;
    }
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--keys-from-given") {
            keysFromGiven = true;
            continue;
        }
        if (i + 1 >= argc) {
            return usage();
        }
        const std::string value = argv[++i];
        if (option == "--right") {
            right = std::stoi(value);
        } else if (option == "--minutes") {
            minutes = std::stod(value);
        } else if (option == "--date") {
            record.dateText = value;
        } else if (option == "--passed") {
            passed = std::stoi(value);
        } else if (option == "--percent") {
            percent = std::stoi(value);
        } else if (option == "--package-name") {
            record.packageFileName = value;
        } else if (option == "--title") {
            record.title = value;
        } else if (option == "--keys" && value == "zero") {
            keys.fill(0);
        } else if (option == "--keys") {
            const auto colon = value.rfind(':');
            formats::Package package(DefaultScrambleKey);
            package.ReadPackageHeader(value.substr(0, colon), static_cast<std::uint8_t>(std::stoi(
                                                                  value.substr(colon + 1))));
            for (int p = 0; p < Positions; ++p) {
                keys[static_cast<std::size_t>(p)] =
                    package.Form().AnswerKeys[static_cast<std::size_t>(p)] & 3;
            }
            record.packageFileName = formats::PackageFileName(value.substr(0, colon));
            record.title = package.Header().Title;
        } else {
            return usage();
        }
    }
    int rightCount = 0;
    for (int p = 0; p < Positions; ++p) {
        const int key = keys[static_cast<std::size_t>(p)];
        const int given = p < right ? key : (key + 1) % 4;
        record.SetAnswer(p, static_cast<std::uint8_t>(given),
                         static_cast<std::uint8_t>(keysFromGiven ? given : key));
        rightCount += keysFromGiven || given == key ? 1 : 0;
    }
    record.minutesText = formats::FormatResultMinutes(minutes);
    record.percent =
        static_cast<std::uint32_t>(percent >= 0 ? percent : rightCount * 100 / Positions);
    record.passedByte = (passed >= 0 ? passed != 0 : record.percent >= 50 && minutes <= 60) ? 1 : 0;
    std::filesystem::create_directories(std::filesystem::path(argv[1]).parent_path());
    formats::WriteResultFile(argv[1], record, DefaultScrambleKey);
    return 0;
}
