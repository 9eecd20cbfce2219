/*
 * Scrambles text byte by byte under a one-byte key, frames it with a 16-bit length, and parses
 * that key from text. ScrambleByte is the single transform that both the reader over a BinaryFile
 * and the buffer appender use.
 */
#include "scramble.h"

#include "binaryfile.h"
#include "littleendian.h"

#include <charconv>
#include <stdexcept>

namespace formats {

namespace {

std::uint8_t swapNibbles(std::uint8_t value) {
    return static_cast<std::uint8_t>((value << 4) | (value >> 4));
}

} // namespace

// Encoding swaps the nibbles and then XORs the key; decoding does the same two steps in reverse
// order, so each undoes the other. With key 0x5A, 0x12 encodes to 0x21 ^ 0x5A = 0x7B, and 0x7B
// decodes to swap(0x21) = 0x12.
std::uint8_t ScrambleByte(std::uint8_t value, bool encode, std::uint8_t key) {
    return encode ? static_cast<std::uint8_t>(swapNibbles(value) ^ key)
                  : swapNibbles(static_cast<std::uint8_t>(value ^ key));
}

std::string ReadScrambledString(BinaryFile& file, std::uint8_t key) {
    const std::uint16_t length = file.readUInt16();
    std::string text(length, '\0');
    file.read(text.data(), length);
    for (char& c : text) {
        c = static_cast<char>(ScrambleByte(static_cast<std::uint8_t>(c), false, key));
    }
    return text;
}

void AppendScrambledString(std::string& out, std::string_view text, std::uint8_t key) {
    if (text.size() > 0xFFFF) {
        throw std::length_error("A scrambled text holds at most 65535 bytes");
    }
    AppendUInt16(out, static_cast<std::uint16_t>(text.size()));
    for (char c : text) {
        out += static_cast<char>(ScrambleByte(static_cast<std::uint8_t>(c), true, key));
    }
}

bool ParseScrambleKey(std::string_view text, std::uint8_t& key) {
    int base = 10;
    // Text of two characters or fewer takes no hex prefix, so "0x" alone is parsed as decimal and
    // fails on the "x"; "0132" is decimal 132.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value > 0xFF) {
        return false;
    }
    key = static_cast<std::uint8_t>(value);
    return true;
}

} // namespace formats
