#pragma once

#include "direction.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct UCollator;
struct UConverter;

namespace preklad {

// How dictionary texts compare: the file's bytes decoded from its encoding, and sort keys of a
// case-insensitive, accent-sensitive collation of a locale. Two keys compare with strcmp exactly
// as their texts compare.
class Collation {
  public:
    // Throws DictionaryError for an unknown encoding, for one in which the bytes of the line
    // format (";", CR, LF, the digits, the signs and letters of numbers) are not those of ASCII,
    // and for a locale without a collation.
    Collation(const std::string& encoding, const std::string& locale);
    ~Collation();
    Collation(const Collation&) = delete;
    Collation& operator=(const Collation&) = delete;

    // The bytes of the file's encoding as UTF-16, in `wide`, which keeps its capacity.
    void decode(std::string_view raw, std::u16string& wide) const;
    // The text as UTF-8, cut after its first `longest` UTF-16 units; only the bytes that can
    // hold those are decoded.
    std::string toUtf8(std::string_view raw, std::size_t longest = SIZE_MAX) const;
    // The text a line is sorted and looked up by: the whole line for English, the line with its
    // Czech term first (Czech;English;Definition;rest) for Czech. Only as much is decoded as
    // a comparison can look at.
    void comparable(std::string_view line, Direction direction, std::u16string& text) const;
    // Calls `piece` with the text decoded to UTF-16 in pieces that never split a character.
    void decodePieces(std::string_view raw,
                      const std::function<void(std::u16string_view)>& piece) const;
    // Calls `piece` with the text as UTF-8 in pieces of whole characters, so that a text of any
    // length is converted without being held twice.
    void toUtf8Pieces(std::string_view raw,
                      const std::function<void(std::string_view)>& piece) const;
    // Negative, zero or positive as `a` sorts before, with or after `b`; the same order as their
    // sort keys.
    int compare(std::u16string_view a, std::u16string_view b) const;
    // Writes the NUL-terminated sort key of a text into `key` when it fits into `room` bytes;
    // returns its size (with the NUL) either way.
    std::size_t sortKey(std::u16string_view text, std::uint8_t* key, std::size_t room) const;
    // The collator's version: sort keys of another version may order differently.
    std::array<std::uint8_t, 4> version() const;

    // Whether the bytes of printable ASCII characters mean them in the file's encoding.
    bool keepsPrintableAscii() const { return printableAscii_; }
    // Whether every byte is a character of its own, whatever stands around it.
    bool singleByte() const;

    static std::u16string FromUtf8(std::string_view text);
    static std::string ToUtf8(std::u16string_view text);

  private:
    UConverter* converter_ = nullptr;
    bool printableAscii_ = false;
    UCollator* collator_ = nullptr;
};

} // namespace preklad
