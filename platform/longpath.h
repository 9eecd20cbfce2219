#pragma once

#include <cstddef>
#include <string>

// Windows' path functions stop at 260 characters (folders at 248) unless a path comes in the
// extended-length form \\?\C:\... or \\?\UNC\server\share\..., which the system takes as it stands:
// with backslashes only and no "." or ".." in it. The Windows layer hands long paths over in it.

// Paths from this length on (in bytes of UTF-8, never fewer than UTF-16 units) are extended.
inline constexpr std::size_t ExtendedPathFrom = 248;

// `path` (UTF-8, absolute, either separator) in the extended-length form when it is that long;
// shorter paths, paths not absolute and paths already in a \\?\ or \\.\ form as they are.
std::string ExtendedLengthPath(const std::string& path);
