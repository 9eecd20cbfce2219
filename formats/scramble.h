#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class BinaryFile;

namespace formats {

std::uint8_t ScrambleByte(std::uint8_t value, bool encode, std::uint8_t key);

// A 16-bit little-endian byte count followed by the scrambled bytes; no charset conversion.
std::string ReadScrambledString(BinaryFile& file, std::uint8_t key);
// Appends one scrambled string to `out`; throws std::length_error beyond 65535 bytes.
void AppendScrambledString(std::string& out, std::string_view text, std::uint8_t key);

// Parses "0x5A", "90" or "0132"; false for anything that is not a byte.
bool ParseScrambleKey(std::string_view text, std::uint8_t& key);

} // namespace formats
