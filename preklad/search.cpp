#include "search.h"

#include "collation.h"
#include "folding.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <cstdint>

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

// In an encoding of one byte per character, what each byte folds to, for the bytes whose
// folding does not depend on the bytes around them: the folding of a field of such bytes is
// theirs one after another, taken from a table instead of decoding and folding the field.
class ByteFolding {
  public:
    explicit ByteFolding(const Collation& collation) {
        if (!collation.singleByte()) {
            return;
        }
        UErrorCode status = U_ZERO_ERROR;
        const UNormalizer2* decomposition = unorm2_getNFDInstance(&status);
        if (U_FAILURE(status)) {
            return;
        }
        std::u16string wide;
        for (int byte = 0; byte < 256; ++byte) {
            const char raw = static_cast<char>(byte);
            collation.decode(std::string_view(&raw, 1), wide);
            const std::u16string folded = Fold(wide);
            Units& units = units_[static_cast<std::size_t>(byte)];
            if (wide.empty() || folded.empty() || folded.size() > units.unit.size() ||
                !startsWithAStarter(wide, decomposition)) {
                continue;
            }
            units.count = static_cast<std::uint8_t>(folded.size());
            std::copy(folded.begin(), folded.end(), units.unit.begin());
            for (std::size_t i = 0; i < folded.size(); ++i) {
                // No word of printable ASCII holds the byte that stands for any other unit.
                units.ascii[i] = folded[i] < 0x80 ? static_cast<char>(folded[i]) : '\x01';
            }
        }
        usable_ = true;
    }

    bool folds(std::string_view field) const {
        return usable_ && std::all_of(field.begin(), field.end(), [this](char c) {
                   return units_[static_cast<unsigned char>(c)].count > 0;
               });
    }
    void appendFolded(std::string_view raw, std::u16string& out) const {
        for (const char c : raw) {
            const Units& units = units_[static_cast<unsigned char>(c)];
            out.append(units.unit.data(), units.count);
        }
    }
    void appendAscii(std::string_view raw, std::string& out) const {
        for (const char c : raw) {
            const Units& units = units_[static_cast<unsigned char>(c)];
            out.append(units.ascii.data(), units.count);
        }
    }

  private:
    // Its folding is its case folded, decomposed and without its marks. A character whose
    // folded decomposition starts with a combining mark would be reordered with the marks of the
    // character before it; one that is a mark itself, too.
    static bool startsWithAStarter(const std::u16string& wide, const UNormalizer2* decomposition) {
        UChar folded[16];
        UChar decomposed[64];
        UErrorCode status = U_ZERO_ERROR;
        const int32_t foldedLength =
            u_strFoldCase(folded, 16, wide.data(), static_cast<int32_t>(wide.size()),
                          U_FOLD_CASE_DEFAULT, &status);
        const int32_t length =
            U_SUCCESS(status)
                ? unorm2_normalize(decomposition, folded, foldedLength, decomposed, 64, &status)
                : 0;
        if (U_FAILURE(status) || length == 0) {
            return false;
        }
        UChar32 c;
        int32_t at = 0;
        U16_NEXT(wide.data(), at, static_cast<int32_t>(wide.size()), c);
        UChar32 first;
        at = 0;
        U16_NEXT(decomposed, at, length, first);
        return u_getCombiningClass(c) == 0 && u_getCombiningClass(first) == 0;
    }

    struct Units {
        std::uint8_t count = 0; // none: the byte is decoded with its field
        std::array<char16_t, 4> unit{};
        std::array<char, 4> ascii{};
    };
    std::array<Units, 256> units_{};
    bool usable_ = false;
};

class WordFinder {
  public:
    WordFinder(std::vector<std::u16string> words, const Collation& collation)
        : words_(std::move(words)), bytes_(collation) {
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
        if (bytes_.folds(field)) {
            // Each byte folds to one unit or more, so the end of the piece before holds the
            // beginning of any word that straddles the two.
            for (std::size_t at = 0; at < field.size(); at += WholeField) {
                const std::size_t from = at - std::min(at, longest_ - 1);
                const std::string_view piece = field.substr(from, at + WholeField - from);
                if (asciiWords_) {
                    lower_.clear();
                    bytes_.appendAscii(piece, lower_);
                    for (std::size_t i = 0; i < words_.size(); ++i) {
                        found[i] = found[i] || lower_.find(bytesOfWords_[i]) != std::string::npos;
                    }
                } else {
                    folded_.clear();
                    bytes_.appendFolded(piece, folded_);
                    markIn(folded_, found);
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
    ByteFolding bytes_;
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
    WordFinder finder(foldedWords(words), dictionary.TextCollation());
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
