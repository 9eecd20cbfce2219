#pragma once

#include <cstdint>
#include <string>

namespace formats {

// Integers in the package and result files are stored low byte first.
inline void AppendUInt16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

inline void AppendUInt32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>(value >> shift & 0xFF);
    }
}

} // namespace formats
