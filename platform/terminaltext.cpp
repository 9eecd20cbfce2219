/*
 * Checks UTF-8 and escapes text for a terminal. Both walks rely on sequenceLength to measure each
 * multi-byte character and accept it only if it is well formed; ASCII bytes are handled directly.
 * TerminalSafe copies valid characters as they are and writes every other byte as a \xNN escape.
 */
#include "terminaltext.h"

#include <cstdint>

namespace {

// Example: byte 0x1b becomes the four characters \x1b.
void appendEscape(std::string& out, unsigned char byte) {
    static const char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
}

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t sequenceLength(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t lowest = 0;
    // 0xC0 and 0xC1 could start only overlong two-byte forms, and leads above 0xF4 only code
    // points beyond U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    // 0x7F >> length keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. Example: E2 82 AC gives 0x20AC.
    std::uint32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // An overlong form falls below `lowest`; for example, E0 80 80 decodes to 0, which is under
    // 0x800 and is refused.
    return code < lowest || code > 0x10FFFF || surrogate ? 0 : length;
}

} // namespace

bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length =
            static_cast<unsigned char>(text.front()) < 0x80 ? 1 : sequenceLength(text);
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

std::string TerminalSafe(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text.front());
        if (lead < 0x80) {
            // C0 controls and DEL are escaped, and the rest of ASCII is copied.
            if (lead < 0x20 || lead == 0x7F) {
                appendEscape(out, lead);
            } else {
                out += static_cast<char>(lead);
            }
            text.remove_prefix(1);
            continue;
        }
        const std::size_t length = sequenceLength(text);
        // The C1 controls U+0080 to U+009F are encoded as C2 80 to C2 9F, and both bytes are
        // escaped.
        const bool c1Control =
            length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0;
        if (length == 0 || c1Control) {
            // For an invalid sequence only its first byte is escaped, and the following bytes are
            // examined again on the next turn.
            const std::size_t escaped = c1Control ? 2 : 1;
            for (std::size_t i = 0; i < escaped; ++i) {
                appendEscape(out, static_cast<unsigned char>(text[i]));
            }
            text.remove_prefix(escaped);
            continue;
        }
        out.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    return out;
}
