// The dictionary's index from arbitrary bytes, never trusted. The first byte chooses how the rest
// is used: as an index as it stands; as one whose checksums are made right (so that the checks
// behind them are reached); or as changes to the real index of a small dictionary, which must
// then give the results of the dictionary sorted in memory unless the checksums were made right
// again.
#include "dictionary.h"
#include "dictionarypeer.h"
#include "indexcache.h"
#include "sortedindex.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace preklad;

namespace {

const std::string Lines = "Project;a;projekt;3\r\nProject charter;b;z\xe1kladn\xed;1\r\n"
                          "RISK;c;riziko;1\r\nrisk;c;riziko;1\r\n\r\nch;d;\xe8\x61j;5\n"
                          "hala;e;h;2\rlast;f;posledn\xed;255\n";

// Every part of the index read, as the dictionary would read it; nothing but IndexCorruption may
// come out, and nothing read may lie outside its bounds.
void readEverything(std::string_view bytes) {
    try {
        const SortedIndex index{std::string(bytes)};
        for (std::uint32_t i = 0; i < index.lineCount() && i < 4096; ++i) {
            const IndexRecord record = index.record(i);
            if (record.start >= index.textBytes()) {
                std::abort();
            }
            index.foldedTerm(record);
        }
        for (int bit = 0; bit < DocumentBits; ++bit) {
            for (std::uint32_t i = 0; i < index.listCount(bit) && i < 4096; ++i) {
                if (index.listEntry(bit, i) >= index.lineCount()) {
                    std::abort();
                }
            }
            for (std::uint32_t i = 0; i < index.foldedOrderCount(bit) && i < 4096; ++i) {
                if (index.foldedOrderEntry(bit, i) >= index.listCount(bit)) {
                    std::abort();
                }
                index.foldedOrderTerm(bit, i);
            }
        }
    } catch (const IndexCorruption&) {
    }
}

struct Files {
    std::string folder = "/tmp/pmprep-fuzz-index-" + std::to_string(getpid());
    std::string dictionary = folder + "/slovnik.dll";
    std::string index;
    std::string genuine;
    std::vector<std::string> expected;

    Files() {
        std::system(("mkdir -p " + folder).c_str());
        std::ofstream(dictionary, std::ios::binary) << Lines;
        load();
        for (const auto& entry : {"proj", "r", "zzz", "", "ch", "h"}) {
            expected.push_back(results(Dictionary(Lines, DefaultEncoding, ""), entry));
        }
        IndexSource source;
        char resolved[PATH_MAX];
        source.path = ::realpath(dictionary.c_str(), resolved);
        source.encoding = DefaultEncoding;
        source.direction = Direction::English;
        index = IndexFileFor(folder, source);
        std::ifstream in(index, std::ios::binary);
        genuine.assign(std::istreambuf_iterator<char>(in), {});
    }
    Dictionary load() const {
        LoadOptions options;
        options.locale = "";
        options.indexFolder = folder;
        return Dictionary::Load(dictionary, options);
    }
    static std::string results(Dictionary d, const char* typed) {
        std::string all;
        for (int mask = 0; mask < 256; mask += 51) {
            d.FilterByDocument(static_cast<std::uint8_t>(mask));
            all += std::to_string(d.NearestIndex(typed)) + ":";
            for (int i = 0; i < d.DocumentLinesCount(); ++i) {
                all += DictionaryPeer::DocumentLine(d, i) + "|" + d.FoldedTerm(i) + "\n";
            }
        }
        return all;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        readEverything(input);
        break;
    case 1:
        if (input.size() >= sizeof(SortedIndex::Header)) {
            SealIndex(input);
        }
        readEverything(input);
        break;
    default: {
        static const Files files;
        // Pairs of an offset and a byte to mix in, then perhaps the checksums made right.
        std::string index = files.genuine;
        for (std::size_t i = 0; i + 2 < input.size(); i += 3) {
            const std::size_t at = (static_cast<unsigned char>(input[i]) << 8 |
                                    static_cast<unsigned char>(input[i + 1])) %
                                   index.size();
            index[at] = static_cast<char>(index[at] ^ input[i + 2]);
        }
        // Damage is always found; an index forged with right checksums may give other lines,
        // but must not do harm.
        const bool forged = input.size() % 3 == 1;
        if (forged) {
            SealIndex(index);
        }
        const char* const typed[] = {"proj", "r", "zzz", "", "ch", "h"};
        for (std::size_t i = 0; i < files.expected.size(); ++i) {
            std::ofstream(files.index, std::ios::binary | std::ios::trunc) << index;
            if (Files::results(files.load(), typed[i]) != files.expected[i] && !forged) {
                std::abort();
            }
        }
        break;
    }
    }
    return 0;
}
