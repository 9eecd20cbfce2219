// Measures a whole run in its own process: reading every record of a package, or loading a
// dictionary, and prints the elapsed seconds and the peak resident memory.
//   memory_probe package FILE | memory_probe make-package FILE MEGABYTES
//   memory_probe dictionary FILE | memory_probe make-dictionary FILE LINES
//   memory_probe make-lines FILE MEGABYTES LINE   (the same short line, e.g. "" or "1", repeated)
//   memory_probe run TIMES COMMAND...   (a program run TIMES times, its output dropped: the median
//                                        time and the largest peak of a run)
#include "buildkey.h"
#include "dictionary.h"
#include "package.h"
#include "packagewriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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
    formats::PackageContents contents;
    contents.forms.resize(1);
    formats::DataRecord record;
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
    const std::string head = formats::EncodePackage(contents, DefaultScrambleKey);
    contents.forms.clear();
    contents.records = {record};
    const std::string one =
        formats::EncodePackage(contents, DefaultScrambleKey).substr(formats::FirstRecordOffset(0));
    std::ofstream out(path, std::ios::binary);
    out << head;
    for (long i = 0; i < records; ++i) {
        out << one;
    }
}

// Lines like "risk plan 4711;A definition …;řízení rizik 815;documents", in Windows-1250; the
// Czech terms hold letters the Czech alphabet orders apart (ch, č, ř).
void MakeDictionary(const std::string& path, long lines) {
    static const char* const words[] = {"project", "risk",   "schedule", "cost", "quality",
                                        "scope",   "change", "control",  "plan", "baseline"};
    static const char* const czech[] = {"riziko", "harmonogram", "n\xe1klady",      "kvalita",
                                        "rozsah", "zm\xecna",    "\xf8\xedzen\xed", "pl\xe1n",
                                        "chyba",  "\xe8innost"};
    std::mt19937 random(7);
    std::ofstream out(path, std::ios::binary);
    for (long i = 0; i < lines; ++i) {
        out << words[random() % 10] << ' ' << words[random() % 10] << ' ' << random() % 1000000
            << ";A definition of the term that explains what it means in a project;"
            << czech[random() % 10] << ' ' << czech[random() % 10] << ' ' << random() % 1000 << ';'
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

// Runs a program with its output dropped; its wall time in seconds and its peak in KiB.
std::pair<double, long> RunOnce(char* const command[]) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execvp(command[0], command);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {seconds, usage.ru_maxrss};
}

int RunRepeatedly(int times, char* const command[]) {
    std::vector<double> seconds;
    long peak = 0;
    for (int i = 0; i < times; ++i) {
        const auto [elapsed, kilobytes] = RunOnce(command);
        seconds.push_back(elapsed);
        peak = std::max(peak, kilobytes);
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("%.3f s, peak %ld KiB\n", seconds[seconds.size() / 2], peak);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: see the comment at the top of memory_probe.cpp\n");
        return 2;
    }
    const std::string mode = argv[1];
    if (mode == "run" && argc >= 4) {
        return RunRepeatedly(std::max(1, std::atoi(argv[2])), argv + 3);
    }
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
        formats::Package package(DefaultScrambleKey);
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
