// Measures a whole run in its own process: reading every record of a package, or loading a
// dictionary, and prints the elapsed seconds and the peak resident memory.
//   memory_probe package FILE | memory_probe make-package FILE MEGABYTES
//   memory_probe dictionary FILE | memory_probe make-dictionary FILE LINES
//   memory_probe make-lines FILE MEGABYTES LINE   (the same short line, e.g. "" or "1", repeated)
#include "dictionary.h"
#include "package.h"
#include "packagewriter.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>

namespace {

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void MakePackage(const std::string& path, long megabytes) {
    // Few records with long texts, so that the file is large while the record count stays valid.
    const std::size_t textBytes = 4000;
    const long records = std::max(1L, megabytes * 1024 * 1024 / static_cast<long>(11 * textBytes));
    PackageContents contents;
    contents.forms.resize(1);
    DataRecord record;
    record.Area = 1;
    record.Question = std::string(textBytes, 'q');
    for (auto& answer : record.Answers) {
        answer = std::string(textBytes, 'a');
    }
    for (auto& reason : record.Reasons) {
        reason = std::string(textBytes, 'r');
    }
    record.Explanation = std::string(textBytes, 'e');
    record.PictureFile = std::string(textBytes, 'p');
    // Written in pieces, so that making the file does not itself need the memory it measures.
    const std::string head = EncodePackage(contents);
    contents.forms.clear();
    contents.records = {record};
    const std::string one = EncodePackage(contents).substr(FirstRecordOffset(0));
    std::ofstream out(path, std::ios::binary);
    out << head;
    for (long i = 0; i < records; ++i) {
        out << one;
    }
}

void MakeDictionary(const std::string& path, long lines) {
    static const char* const words[] = {"project", "risk",   "schedule", "cost", "quality",
                                        "scope",   "change", "control",  "plan", "baseline"};
    std::mt19937 random(7);
    std::ofstream out(path, std::ios::binary);
    for (long i = 0; i < lines; ++i) {
        out << words[random() % 10] << ' ' << words[random() % 10] << ' ' << random() % 1000000
            << ";A definition of the term that explains what it means in a project;\xe8\x65sk\xfd "
               "term\xedn;"
            << 1 + random() % 127 << "\r\n";
    }
}

void MakeRepeatedLines(const std::string& path, long megabytes, const std::string& line) {
    const std::string one = line + "\n";
    std::string block;
    while (block.size() < (1 << 20)) {
        block += one;
    }
    std::ofstream out(path, std::ios::binary);
    for (long written = 0; written < megabytes * (1L << 20);
         written += static_cast<long>(block.size())) {
        out << block;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: see the comment at the top of memory_probe.cpp\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::string path = argv[2];
    if (mode == "make-package" && argc == 4) {
        MakePackage(path, std::atol(argv[3]));
        return 0;
    }
    if (mode == "make-dictionary" && argc == 4) {
        MakeDictionary(path, std::atol(argv[3]));
        return 0;
    }
    if (mode == "make-lines" && argc == 5) {
        MakeRepeatedLines(path, std::atol(argv[3]), argv[4]);
        return 0;
    }
    const auto start = std::chrono::steady_clock::now();
    long count = 0;
    if (mode == "package") {
        Package package;
        package.ReadPackageHeader(path, 0);
        try {
            for (;; ++count) {
                package.SeekQuestion(static_cast<std::uint16_t>(count));
            }
        } catch (const std::exception&) {
        }
    } else if (mode == "dictionary") {
        preklad::Dictionary dictionary = preklad::Dictionary::Load(path);
        dictionary.FilterByDocument(0xFF);
        count = dictionary.DocumentLinesCount();
    } else {
        return 2;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%ld items, %.3f s, peak %ld KiB\n", count, seconds, PeakKilobytes());
    return 0;
}
