// Seeks in a package of 9999 records: the cost of one seek must not grow with the record number.
#include "buildkey.h"
#include "package.h"
#include "packagewriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

// Stays below 65536, so every record number survives the casts to std::uint16_t that the seeks
// take.
constexpr int RecordCount = 9999;

const std::string& PackagePath() {
    // The lambda runs once, on the first call, so all benchmarks share one file, and the 9999
    // records are encoded only once per process.
    static const std::string path = [] {
        formats::PackageContents contents;
        contents.forms.resize(1);
        for (int i = 0; i < RecordCount; ++i) {
            formats::DataRecord record;
            // Areas cycle through 1 to 10, so record 0 is in area 1 and record 9 in area 10.
            record.Area = static_cast<std::uint8_t>(i % 10 + 1);
            record.Question = "Question " + std::to_string(i) + std::string(80, 'q');
            for (auto& answer : record.Answers) {
                answer = std::string(60, 'a');
            }
            for (auto& reason : record.Reasons) {
                reason = std::string(90, 'r');
            }
            record.Explanation = std::string(120, 'e');
            contents.records.push_back(record);
        }
        const auto file = std::filesystem::temp_directory_path() / "bench-package.dat";
        std::ofstream(file, std::ios::binary)
            << formats::EncodePackage(contents, DefaultScrambleKey);
        return file.string();
    }();
    return path;
}

// Returns one package shared by all benchmarks; the header is read and every record passed only
// while it is not yet open, so that first pass falls outside every timed loop.
formats::Package& WarmPackage() {
    static formats::Package package(DefaultScrambleKey);
    if (!package.PackageOpen()) {
        package.ReadPackageHeader(PackagePath(), 0);
        package.SeekQuestion(RecordCount - 1); // every record passed once
    }
    return package;
}

void SeekForwards(benchmark::State& state) {
    formats::Package& package = WarmPackage();
    std::uint16_t next = 0;
    for (auto _ : state) {
        package.SeekQuestion(next);
        // After record 9998 the next seek returns to record 0.
        next = static_cast<std::uint16_t>((next + 1) % RecordCount);
    }
}

void SeekBackwards(benchmark::State& state) {
    formats::Package& package = WarmPackage();
    int next = RecordCount - 1;
    for (auto _ : state) {
        package.SeekQuestion(static_cast<std::uint16_t>(next));
        // After record 0 the walk starts again at record 9998.
        next = next == 0 ? RecordCount - 1 : next - 1;
    }
}

void SeekRandom(benchmark::State& state) {
    formats::Package& package = WarmPackage();
    // The fixed seed gives the same sequence of records on every run.
    std::mt19937 random(1);
    std::uniform_int_distribution<int> pick(0, RecordCount - 1);
    for (auto _ : state) {
        package.SeekQuestion(static_cast<std::uint16_t>(pick(random)));
    }
}

// Alternates between the first record and record N, so every seek goes back.
void SeekBackTo(benchmark::State& state) {
    formats::Package& package = WarmPackage();
    // The partner record is target + 1, unless that reaches 9999: for target 9998 it is record 0.
    // Either way the seek to the target comes straight after a seek elsewhere.
    const auto target = static_cast<std::uint16_t>(state.range(0));
    for (auto _ : state) {
        package.SeekQuestion(static_cast<std::uint16_t>(target + 1 < RecordCount ? target + 1 : 0));
        package.SeekQuestion(target);
    }
}

} // namespace

BENCHMARK(SeekForwards);
BENCHMARK(SeekBackwards);
BENCHMARK(SeekRandom);
// Targets near the start, in the middle and at the end, so any growth with the record number
// shows.
BENCHMARK(SeekBackTo)->Arg(10)->Arg(5000)->Arg(9998);
