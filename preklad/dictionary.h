#pragma once

#include "dictionaryerror.h"
#include "lines.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace preklad {

class Collation;

// Reading a list outside its positions.
class ListIndexError : public std::out_of_range {
  public:
    explicit ListIndexError(int index);
};

inline constexpr const char* DefaultEncoding = "windows-1250";
inline constexpr std::uint8_t PmbokMask = 1;

// The collation locale of the user: LC_ALL, LC_COLLATE, then LANG, without codeset or modifier.
std::string UserCollationLocale();

// The lines of a dictionary file, sorted once by a case-insensitive, accent-sensitive collation
// of the user's locale, and the de-duplicated list of the chosen document (DocumentLines).
// Every line gets one sort key at load; sorting, de-duplication and look-ups compare keys only.
// A line in no document (an empty line, for one) can never be shown, so it is not kept.
class Dictionary {
  public:
    // Takes the file's bytes; `encoding` is an ICU converter name of an encoding in which the
    // bytes of ";", CR, LF and the digits mean what they mean in ASCII, `locale` an ICU locale
    // name ("" for the root collation). A bad encoding throws DictionaryError.
    explicit Dictionary(std::string bytes, const std::string& encoding = DefaultEncoding,
                        const std::string& locale = UserCollationLocale());
    ~Dictionary();
    Dictionary(Dictionary&&) noexcept;
    Dictionary& operator=(Dictionary&&) noexcept;

    // Reads a file (see DictionaryFile). Every failure, including a file too big for the
    // memory, throws DictionaryError with the text users are shown.
    static Dictionary Load(const std::string& path, const std::string& encoding = DefaultEncoding,
                           const std::string& locale = UserCollationLocale());

    // Mask 0 is the start-up call and selects PMBOK.
    void FilterByDocument(std::uint8_t mask);
    // Position in DocumentLines of the first line not less than `text` (UTF-8), the last
    // position when every line is less, -1 for an empty list.
    int NearestIndex(std::string_view text) const;
    int DocumentLinesCount() const;
    // The line at a position, decoded to UTF-8; positions outside the list throw ListIndexError.
    std::string DocumentLine(int position) const;
    // The line nearest to `text`, parsed, each text decoded to UTF-8 and cut after its first
    // `longest` UTF-16 units; an empty list throws ListIndexError for position -1.
    TLine NearestLine(std::string_view text, std::size_t longest = SIZE_MAX) const;

  private:
    struct Impl;

    Dictionary(std::string bytes, std::unique_ptr<Collation> collation);

    std::unique_ptr<Impl> impl_;
};

} // namespace preklad
