#pragma once

#include "dictionaryerror.h"
#include "direction.h"
#include "lines.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace preklad {

// Reading a list outside its positions.
class ListIndexError : public std::out_of_range {
  public:
    explicit ListIndexError(int index);
};

inline constexpr const char* DefaultEncoding = "windows-1250";
inline constexpr std::uint8_t PmbokMask = 1;
// The documents that have a radio button.
inline constexpr std::uint8_t EveryDocument = 0x7F;

// The collation locale of the user: LC_ALL, LC_COLLATE, then LANG, without codeset or modifier.
std::string UserCollationLocale();

struct LoadOptions {
    // An ICU converter name of an encoding in which the bytes of ";", CR, LF and the digits mean
    // what they mean in ASCII.
    std::string encoding = DefaultEncoding;
    // The ICU locale of the English terms' collation ("" for the root collation).
    std::string locale = UserCollationLocale();
    // Where the index of the dictionary is kept; empty: the lines are sorted at every load.
    std::string indexFolder;
    Direction direction = Direction::English;
};

// The lines of a dictionary file, sorted once by a case-insensitive, accent-sensitive collation
// (English terms by the user's locale, Czech terms by the Czech one), and the de-duplicated list
// of the chosen document (DocumentLines). A line in no document (an empty line, for one) can
// never be shown, so it is not kept. The sorted lines come from the dictionary's index when a
// valid one exists; the results are the same either way.
class Dictionary {
  public:
    // Takes the file's bytes; a bad encoding throws DictionaryError.
    explicit Dictionary(std::string bytes, const std::string& encoding = DefaultEncoding,
                        const std::string& locale = UserCollationLocale());
    ~Dictionary();
    Dictionary(Dictionary&&) noexcept;
    Dictionary& operator=(Dictionary&&) noexcept;

    // Reads a file (see DictionaryFile) without an index. Every failure, including a file too
    // big for the memory, throws DictionaryError with the text users are shown.
    static Dictionary Load(const std::string& path, const std::string& encoding = DefaultEncoding,
                           const std::string& locale = UserCollationLocale());
    // Opens a file with its index when there is a valid one; else sorts the lines and writes it.
    static Dictionary Load(const std::string& path, const LoadOptions& options);

    // Mask 0 is the start-up call and selects PMBOK.
    void FilterByDocument(std::uint8_t mask);
    // Position in DocumentLines of the first line not less than `text` (UTF-8), the last
    // position when every line is less, -1 for an empty list.
    int NearestIndex(std::string_view text) const;
    int DocumentLinesCount() const;
    // The line at a position, decoded to UTF-8; positions outside the list throw ListIndexError.
    std::string DocumentLine(int position) const;
    // The line at a position, parsed, each text decoded to UTF-8 and cut after its first
    // `longest` UTF-16 units; positions outside the list throw ListIndexError.
    TLine DocumentEntry(int position, std::size_t longest = SIZE_MAX) const;
    // The line nearest to `text`, as DocumentEntry gives it; an empty list throws
    // ListIndexError for position -1.
    TLine NearestLine(std::string_view text, std::size_t longest = SIZE_MAX) const;
    // The term of the entry at a position in the language typed, folded (see Fold) and cut to
    // its first 60 code points, in UTF-8.
    std::string FoldedTerm(int position) const;

    Direction direction() const;
    // Sorts the lines for the direction, or opens its index, and rebuilds DocumentLines for the
    // chosen document in that order.
    void SetDirection(Direction direction);

  private:
    struct Impl;

    Dictionary();

    std::unique_ptr<Impl> impl_;
};

} // namespace preklad
