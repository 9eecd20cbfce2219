#include "search.h"

#include "collation.h"
#include "folding.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace preklad {

namespace {

std::u16string folded(std::string_view utf8) {
    return Fold(Collation::FromUtf8(utf8));
}

std::vector<std::u16string> foldedWords(std::string_view text) {
    std::vector<std::u16string> words;
    std::u16string word;
    for (const char16_t unit : folded(text) + u' ') {
        if (u_isUWhiteSpace(unit)) {
            if (!word.empty()) {
                words.push_back(std::move(word));
            }
            word.clear();
        } else {
            word += unit;
        }
    }
    return words;
}

bool containsAll(const std::vector<std::u16string>& words,
                 std::initializer_list<const std::u16string*> texts) {
    return std::all_of(words.begin(), words.end(), [&texts](const std::u16string& word) {
        return std::any_of(texts.begin(), texts.end(), [&word](const std::u16string* text) {
            return text->find(word) != std::u16string::npos;
        });
    });
}

} // namespace

std::vector<int> Search(const Dictionary& dictionary, std::string_view words) {
    const std::vector<std::u16string> wanted = foldedWords(words);
    std::vector<int> inTerms;
    std::vector<int> elsewhere;
    if (wanted.empty()) {
        return inTerms;
    }
    for (int position = 0; position < dictionary.DocumentLinesCount(); ++position) {
        const TLine line = dictionary.DocumentEntry(position);
        const std::u16string english = folded(line.English);
        const std::u16string czech = folded(line.Czech);
        if (containsAll(wanted, {&english, &czech})) {
            inTerms.push_back(position);
            continue;
        }
        const std::u16string definition = folded(line.Definition);
        if (containsAll(wanted, {&english, &czech, &definition})) {
            elsewhere.push_back(position);
        }
    }
    inTerms.insert(inTerms.end(), elsewhere.begin(), elsewhere.end());
    return inTerms;
}

} // namespace preklad
