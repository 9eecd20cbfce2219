// The dictionary from arbitrary bytes: every 17th document mask and look-ups of fuzzed texts. The
// first line of the input is the text looked up.
#include "dictionary.h"
#include "dictionarypeer.h"

#include <cstdlib>

using namespace preklad;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\n');
    const std::string_view typed = input.substr(0, split == std::string_view::npos ? 0 : split);
    ParseLine(input);
    Dictionary dictionary{std::string(input), DefaultEncoding, ""};
    for (int mask = 0; mask < 256; mask += 17) {
        dictionary.FilterByDocument(static_cast<std::uint8_t>(mask));
        const int index = dictionary.NearestIndex(typed);
        if (index < -1 || index >= dictionary.DocumentLinesCount() ||
            (index == -1) != (dictionary.DocumentLinesCount() == 0)) {
            std::abort();
        }
        if (index >= 0) {
            dictionary.NearestLine(typed);
        }
        // Sorted without two equal entries, so each line's own text finds it.
        for (int i = 0; i < dictionary.DocumentLinesCount(); ++i) {
            if (dictionary.NearestIndex(DictionaryPeer::DocumentLine(dictionary, i)) != i) {
                std::abort();
            }
        }
    }
    return 0;
}
