#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// One parsed dictionary line. Texts keep the encoding they were parsed from.
struct TLine {
    std::string English;
    std::string Definition;
    std::string Czech;
    std::uint8_t Documents = 0;
};

TLine ParseLine(std::string_view line);

// Splits a text into lines: CR LF, LF and CR end a line (LF CR is two ends), a last line without
// an end still counts, and a NUL byte ends the text.
std::vector<std::string_view> SplitLines(std::string_view text);

// Reading a list outside its positions.
class ListIndexError : public std::out_of_range {
  public:
    explicit ListIndexError(int index);
};

// The dictionary could not be read, or the encoding is unknown.
class DictionaryError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

constexpr const char* DefaultEncoding = "windows-1250";
constexpr std::uint8_t PmbokMask = 1;

// The collation locale of the user: LC_ALL, LC_COLLATE, then LANG, without codeset or modifier.
std::string UserCollationLocale();

// All lines of a dictionary file, sorted once by a case-insensitive, accent-sensitive collation
// of the user's locale, and the de-duplicated list of the chosen document. Every line gets one
// sort key at load; sorting, de-duplication and lookups compare keys only.
class Dictionary {
  public:
    // Takes the file's bytes; `encoding` is an ICU converter name of an ASCII-compatible
    // encoding, `locale` an ICU locale name ("" for the root collation).
    Dictionary(std::string bytes, const std::string& encoding = DefaultEncoding,
               const std::string& locale = UserCollationLocale());
    ~Dictionary();
    Dictionary(Dictionary&&) noexcept;
    Dictionary& operator=(Dictionary&&) noexcept;

    // Reads a file; a file that cannot be opened for reading throws DictionaryError.
    static Dictionary Load(const std::string& path, const std::string& encoding = DefaultEncoding,
                           const std::string& locale = UserCollationLocale());

    // Mask 0 is the start-up call and selects PMBOK.
    void FilterByDocument(std::uint8_t mask);
    // Position in DocumentLines of the first line not less than `text` (UTF-8), the last
    // position when every line is less, -1 for an empty list.
    int NearestIndex(std::string_view text) const;

    int AllLinesCount() const { return static_cast<int>(allLines_.size()); }
    int DocumentLinesCount() const { return static_cast<int>(documentLines_.size()); }
    // The line at a position, decoded to UTF-8; positions outside the list throw ListIndexError.
    std::string AllLine(int position) const;
    std::string DocumentLine(int position) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<std::uint32_t> allLines_;
    std::vector<std::uint32_t> documentLines_;
};
