#include "search.h"

#include "collation.h"
#include "folding.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace preklad {

namespace {

// Fields up to this size are folded at once; longer ones a piece at a time.
constexpr std::size_t WholeField = 8192;

std::vector<std::u16string> foldedWords(std::string_view text) {
    std::vector<std::u16string> words;
    std::u16string word;
    for (const char16_t unit : Fold(Collation::FromUtf8(text)) + u' ') {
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

// Marks in `found` the words that a field contains, folded.
bool printableAscii(char c) {
    return c >= 0x20 && c < 0x7F;
}

class WordFinder {
  public:
    explicit WordFinder(std::vector<std::u16string> words) : words_(std::move(words)) {
        for (const std::u16string& word : words_) {
            longest_ = std::max(longest_, word.size());
            std::string ascii;
            for (const char16_t unit : word) {
                ascii += static_cast<char>(unit);
                asciiWords_ = asciiWords_ && unit >= 0x20 && unit < 0x7F;
            }
            bytesOfWords_.push_back(std::move(ascii));
        }
    }

    std::size_t count() const { return words_.size(); }

    void mark(const Collation& collation, std::string_view field, std::vector<char>& found) {
        // Most fields are plain ASCII: folded by their lower case, without being decoded.
        // A long field is lowered a piece at a time, so that it is not held twice; a word may
        // straddle two pieces: the end of the one before is searched again.
        if (asciiWords_ && collation.keepsPrintableAscii() &&
            std::all_of(field.begin(), field.end(), printableAscii)) {
            for (std::size_t at = 0; at < field.size(); at += WholeField) {
                const std::size_t from = at - std::min(at, longest_ - 1);
                lower_.assign(field.substr(from, at + WholeField - from));
                for (char& c : lower_) {
                    c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
                }
                for (std::size_t i = 0; i < words_.size(); ++i) {
                    found[i] = found[i] || lower_.find(bytesOfWords_[i]) != std::string::npos;
                }
            }
            return;
        }
        if (field.size() <= WholeField) {
            collation.decode(field, wide_);
            Fold(wide_, folded_);
            markIn(folded_, found);
            return;
        }
        // A word may straddle two pieces: the end of the one before is searched again.
        std::u16string haystack;
        collation.decodePieces(field, [&](std::u16string_view piece) {
            const std::size_t keep = std::min(haystack.size(), longest_ - 1);
            haystack.erase(0, haystack.size() - keep);
            haystack += Fold(piece);
            markIn(haystack, found);
        });
    }

  private:
    void markIn(const std::u16string& text, std::vector<char>& found) const {
        for (std::size_t i = 0; i < words_.size(); ++i) {
            found[i] = found[i] || text.find(words_[i]) != std::u16string::npos;
        }
    }

    std::vector<std::u16string> words_;
    // The same words as bytes, when all of them are printable ASCII.
    std::vector<std::string> bytesOfWords_;
    bool asciiWords_ = true;
    std::string lower_;
    std::size_t longest_ = 1;
    std::u16string wide_;
    std::u16string folded_;
};

bool all(const std::vector<char>& found) {
    return std::all_of(found.begin(), found.end(), [](char f) { return f != 0; });
}

} // namespace

std::vector<int> Search(const Dictionary& dictionary, std::string_view words,
                        const Progress& progress) {
    WordFinder finder(foldedWords(words));
    if (finder.count() == 0) {
        return {};
    }
    return dictionary.Consistent([&] {
        std::vector<int> inTerms;
        std::vector<int> elsewhere;
        std::vector<char> found(finder.count());
        const Collation& collation = dictionary.TextCollation();
        dictionary.VisitEntries(
            [&](int position, const LineFields& fields) {
                std::fill(found.begin(), found.end(), 0);
                finder.mark(collation, fields.English, found);
                finder.mark(collation, fields.Czech, found);
                if (all(found)) {
                    inTerms.push_back(position);
                    return;
                }
                finder.mark(collation, fields.Definition, found);
                if (all(found)) {
                    elsewhere.push_back(position);
                }
            },
            progress);
        std::sort(inTerms.begin(), inTerms.end());
        std::sort(elsewhere.begin(), elsewhere.end());
        inTerms.insert(inTerms.end(), elsewhere.begin(), elsewhere.end());
        return inTerms;
    });
}

} // namespace preklad
