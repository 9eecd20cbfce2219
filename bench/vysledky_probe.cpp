// Makes a training centre's year of classroom-exam results for timing vysledky:
//   vysledky_probe make-results FOLDER COUNT
// COUNT result files of the 50-question exam, 30 to a class folder, with answers drawn from each
// student's ability, so the reports have real work to do.
#include "buildkey.h"
#include "resultfile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4 || std::string(argv[1]) != "make-results") {
        std::fprintf(stderr, "usage: vysledky_probe make-results FOLDER COUNT\n");
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    const int count = std::stoi(argv[3]);
    std::mt19937 random(14);
    std::uniform_int_distribution<int> slot(0, 3);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    for (int i = 0; i < count; ++i) {
        formats::ResultRecord record;
        record.packageFileName = "zkouska-cs.dat";
        record.title = "Zkouška z řízení projektů";
        record.dateText = "15.12.2026";
        const double minutes = 20 + chance(random) * 45;
        record.minutesText = formats::FormatResultMinutes(minutes);
        const double ability = 0.3 + chance(random) * 0.65;
        int right = 0;
        for (int p = 0; p < 50; ++p) {
            const int key = (p * 7 + i % 3) % 4;
            const int given = chance(random) < ability ? key : slot(random);
            right += given == key ? 1 : 0;
            record.SetAnswer(p, static_cast<std::uint8_t>(given), static_cast<std::uint8_t>(key));
        }
        record.percent = static_cast<std::uint32_t>(right * 2);
        record.passedByte = record.percent >= 50 && minutes <= 60 ? 1 : 0;
        const auto classFolder = folder / ("trida" + std::to_string(i / 30));
        std::filesystem::create_directories(classFolder);
        std::ofstream(classFolder / ("student" + std::to_string(i) + ".dat"), std::ios::binary)
            << formats::EncodeResult(record, DefaultScrambleKey);
    }
    return 0;
}
