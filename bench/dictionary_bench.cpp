// Load with sort, document filter and lookup over synthetic dictionaries of growing size; the
// same from the dictionary's index; search and suggestions.
#include "dictionary.h"
#include "search.h"
#include "suggestions.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <unistd.h>

using namespace preklad;

namespace {

// Lines like "Term 0421 control baseline;definition …;český termín;documents", in Windows-1250.
std::string MakeDictionary(int lines) {
    static const char* const words[] = {"project", "risk",   "schedule", "cost",    "quality",
                                        "scope",   "change", "control",  "plan",    "baseline",
                                        "earned",  "value",  "work",     "package", "resource"};
    std::mt19937 random(static_cast<unsigned>(lines));
    std::uniform_int_distribution<int> word(0, 14);
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * 110);
    for (int i = 0; i < lines; ++i) {
        text += words[word(random)];
        text += ' ';
        text += words[word(random)];
        text += ' ';
        text += std::to_string(random() % 1000000);
        text += ";A definition of the term that explains what it means in a project;\xe8\x65sk\xfd "
                "term\xedn ";
        text += words[word(random)];
        text += ';';
        text += std::to_string(1 + random() % 127);
        text += "\r\n";
    }
    return text;
}

const std::string& Dictionary_(int lines) {
    static std::map<int, std::string> cache;
    auto [it, inserted] = cache.try_emplace(lines);
    if (inserted) {
        it->second = MakeDictionary(lines);
    }
    return it->second;
}

void LoadAndSort(benchmark::State& state) {
    const std::string& text = Dictionary_(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Dictionary d(text, DefaultEncoding, "en_US");
        benchmark::DoNotOptimize(d.DocumentLinesCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void FilterByDocument(benchmark::State& state) {
    Dictionary d(Dictionary_(static_cast<int>(state.range(0))), DefaultEncoding, "en_US");
    std::uint8_t mask = 1;
    for (auto _ : state) {
        d.FilterByDocument(mask);
        mask = static_cast<std::uint8_t>(mask == 64 ? 1 : mask << 1);
    }
}

void NearestIndex(benchmark::State& state) {
    Dictionary d(Dictionary_(static_cast<int>(state.range(0))), DefaultEncoding, "en_US");
    const char* const typed[] = {"p", "pro", "project sc", "risk control 5", "zzz", "Baseline"};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.NearestIndex(typed[i++ % 6]));
    }
}

// A dictionary file with its index in a temporary folder, removed at the end.
class IndexedFile {
  public:
    explicit IndexedFile(int lines) {
        char folder[] = "/tmp/dictionary-bench-XXXXXX";
        folder_ = ::mkdtemp(folder);
        path_ = folder_ + "/slovnik.dll";
        std::ofstream(path_, std::ios::binary) << Dictionary_(lines);
        load();
    }
    ~IndexedFile() { std::filesystem::remove_all(folder_); }
    IndexedFile(const IndexedFile&) = delete;
    IndexedFile& operator=(const IndexedFile&) = delete;

    Dictionary load() const {
        LoadOptions options;
        options.locale = "en_US";
        options.indexFolder = folder_ + "/cache";
        return Dictionary::Load(path_, options);
    }

  private:
    std::string folder_;
    std::string path_;
};

// A start after the first: the file checked against its index, whose blocks are read as they are
// needed, a few records checked at random, and one look-up.
void OpenFromIndex(benchmark::State& state) {
    const IndexedFile file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const Dictionary d = file.load();
        benchmark::DoNotOptimize(d.NearestIndex("risk control"));
    }
}

// Look-ups in a dictionary opened from its index: each compared line is read from the file.
void NearestIndexFromIndex(benchmark::State& state) {
    const IndexedFile file(static_cast<int>(state.range(0)));
    const Dictionary d = file.load();
    const char* const typed[] = {"p", "pro", "project sc", "risk control 5", "zzz", "Baseline"};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.NearestIndex(typed[i++ % 6]));
    }
}

// A slip no term begins with: the closest terms are looked for among the beginnings of the
// folded terms, closest first, without measuring every term.
void SuggestForASlip(benchmark::State& state) {
    const Dictionary d(Dictionary_(static_cast<int>(state.range(0))), DefaultEncoding, "en_US");
    for (auto _ : state) {
        benchmark::DoNotOptimize(Suggest(d, "rsik contorl"));
    }
}

void SearchTwoWords(benchmark::State& state) {
    const Dictionary d(Dictionary_(static_cast<int>(state.range(0))), DefaultEncoding, "en_US");
    for (auto _ : state) {
        benchmark::DoNotOptimize(Search(d, "risk 1234"));
    }
}

} // namespace

BENCHMARK(LoadAndSort)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(FilterByDocument)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(NearestIndex)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenFromIndex)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(NearestIndexFromIndex)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SuggestForASlip)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchTwoWords)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
