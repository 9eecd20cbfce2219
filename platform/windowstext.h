#pragma once

// UTF-8, the programs' form of texts and paths, and UTF-16, Windows' form: for the Windows
// sources of the platform layer only.

#include "longpath.h"

#include <windows.h>
// Its ReplaceFile names the system's ReplaceFileA; ours is the programs' writer.
#undef ReplaceFile

#include <cerrno>
#include <string>

inline std::wstring Utf16(const std::string& text) {
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                        length);
    return result;
}

inline std::string Utf8(const wchar_t* text, int length) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), size, nullptr, nullptr);
    return result;
}

// A path (UTF-8) as Windows' wide functions take it: a long one made absolute and in the
// extended-length form, so that it works past 260 characters.
inline std::wstring WidePath(const std::string& path) {
    std::wstring wide = Utf16(path);
    if (path.size() < ExtendedPathFrom) {
        return wide;
    }
    const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size > 0) {
        std::wstring full(size, L'\0');
        const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
        if (length > 0 && length < size) {
            full.resize(length);
            wide = full;
        }
    }
    return Utf16(ExtendedLengthPath(Utf8(wide.data(), static_cast<int>(wide.size()))));
}

// A Windows error code as the errno value IoError maps to what users are told.
inline int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    default:
        return EIO;
    }
}
