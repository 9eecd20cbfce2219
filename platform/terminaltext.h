#pragma once

#include <string>
#include <string_view>

// Text from files, file names and packages, made safe to print on a terminal: control characters
// (C0, DEL and C1) and bytes that are not UTF-8 become visible escapes such as `\x1b`, so they can
// neither move the cursor, retitle the window nor start a line of their own.
std::string TerminalSafe(std::string_view text);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points beyond
// U+10FFFF).
bool IsUtf8(std::string_view text);
