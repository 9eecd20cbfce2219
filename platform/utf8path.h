#pragma once

#include <filesystem>
#include <string>

// Paths are UTF-8 inside the programs. std::filesystem takes a narrow string in the system's
// code page on Windows, where a Czech name would not survive; its UTF-8 forms mean UTF-8 on
// every system (bytes as they are on Linux).

#ifdef _WIN32
// Names there are UTF-16. Bytes that are no UTF-8, and halves of a UTF-16 pair standing alone,
// become U+FFFD where the standard conversions would throw.
std::filesystem::path PathFromUtf8(const std::string& path);
std::string Utf8FromPath(const std::filesystem::path& path);
#else
inline std::filesystem::path PathFromUtf8(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
#endif
