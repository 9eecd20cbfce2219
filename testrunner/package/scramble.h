#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class BinaryFile;

// The byte key set at build time; `--scramble-key` replaces it for one run.
std::uint8_t ScrambleKey();
void SetScrambleKey(std::uint8_t key);

std::uint8_t ScrambleByte(std::uint8_t value, bool encode, std::uint8_t key);
inline std::uint8_t ScrambleByte(std::uint8_t value, bool encode) {
    return ScrambleByte(value, encode, ScrambleKey());
}

// A 16-bit little-endian byte count followed by the scrambled bytes; no charset conversion.
std::string ReadScrambledString(BinaryFile& file);
// Texts longer than 65535 bytes cannot be stored and throw std::length_error.
void WriteScrambledString(BinaryFile& file, std::string_view text);

// Appends one scrambled string to `out`; throws std::length_error beyond 65535 bytes.
void AppendScrambledString(std::string& out, std::string_view text);

// Parses "0x5A", "90" or "0132"; false for anything that is not a byte.
bool ParseScrambleKey(std::string_view text, std::uint8_t& key);
