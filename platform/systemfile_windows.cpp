/*
 * Gives the same functions as the POSIX side on Windows. Paths go through WidePath, and Windows
 * error codes pass through ErrnoOf, so IoError reports failures the same way on both systems.
 * OpenRegularFile opens a HANDLE with CreateFileW, checks that it is a disk file and hands it to a
 * C library descriptor. SyncFile, StampOf and ReadAt get that handle back through _get_osfhandle.
 * File identity comes from the volume serial number and the file index rather than from stat.
 */
#include "systemfile.h"

#include "ioerror.h"
#include "utf8path.h"
#include "windowstext.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cwchar>

namespace {

// Being noreturn lets callers use it where a value would otherwise have to be returned.
[[noreturn]] void failWith(DWORD error, const std::string& path) {
    throw IoError::fromErrno(ErrnoOf(error), path);
}

// The result is INVALID_FILE_ATTRIBUTES on failure, with the reason left in GetLastError.
DWORD attributesOf(const std::string& path) {
    return GetFileAttributesW(WidePath(path).c_str());
}

// Maps open flags to a creation disposition: O_CREAT|O_EXCL gives CREATE_NEW whatever O_TRUNC
// says, O_CREAT|O_TRUNC gives CREATE_ALWAYS, and O_TRUNC alone gives TRUNCATE_EXISTING.
DWORD creationOf(int flags) {
    if ((flags & O_CREAT) && (flags & O_EXCL)) {
        return CREATE_NEW;
    }
    if (flags & O_CREAT) {
        return flags & O_TRUNC ? CREATE_ALWAYS : OPEN_ALWAYS;
    }
    return flags & O_TRUNC ? TRUNCATE_EXISTING : OPEN_EXISTING;
}

// O_APPEND outranks the access mode and grants only appending data. FILE_READ_ATTRIBUTES on the
// write-only rights lets GetFileInformationByHandle work on the handle. Anything else, including
// read-only, gets GENERIC_READ.
DWORD accessOf(int flags) {
    if (flags & O_APPEND) {
        return FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
    }
    switch (flags & (O_RDONLY | O_WRONLY | O_RDWR)) {
    case O_WRONLY:
        return GENERIC_WRITE | FILE_READ_ATTRIBUTES;
    case O_RDWR:
        return GENERIC_READ | GENERIC_WRITE;
    default:
        return GENERIC_READ;
    }
}

} // namespace

// As on POSIX, a folder gives AccessDenied and a device NotRegularFile; a missing path throws the
// error mapped from GetLastError.
void RequireRegularFile(const std::string& path) {
    const DWORD attributes = attributesOf(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        failWith(GetLastError(), path);
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        throw IoError(IoError::AccessDenied, path);
    }
    if (attributes & FILE_ATTRIBUTE_DEVICE) {
        throw IoError(IoError::NotRegularFile, path);
    }
}

// The handle is opened so that others may read, write and rename the file meanwhile, as on Linux,
// and checked to be a file on a disk: a device name ("CON", "\\.\pipe\…") is refused. The C
// library's descriptor then owns it.
int OpenRegularFile(const std::string& path, int flags, mode_t) {
    // A missing path is let through so CreateFileW can create it or report why not.
    const DWORD attributes = attributesOf(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        throw IoError(IoError::AccessDenied, path);
    }
    // With O_NOFOLLOW a reparse point is opened itself, so the check below refuses it instead of
    // following it.
    const DWORD special = (flags & O_NOFOLLOW) ? FILE_FLAG_OPEN_REPARSE_POINT : 0;
    HANDLE handle = CreateFileW(WidePath(path).c_str(), accessOf(flags),
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                creationOf(flags), FILE_ATTRIBUTE_NORMAL | special, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        failWith(GetLastError(), path);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    // FILE_TYPE_DISK rules out consoles, pipes and other devices; the attribute checks then refuse
    // folders and reparse points.
    const bool regular = GetFileType(handle) == FILE_TYPE_DISK &&
                         GetFileInformationByHandle(handle, &info) &&
                         !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                         !(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
    if (!regular) {
        CloseHandle(handle);
        throw IoError(IoError::NotRegularFile, path);
    }
    // _O_BINARY stops newline translation, and _O_NOINHERIT keeps the descriptor out of child
    // processes.
    int crtFlags = _O_BINARY | _O_NOINHERIT;
    crtFlags |= (flags & O_APPEND)   ? _O_APPEND | _O_WRONLY
                : (flags & O_WRONLY) ? _O_WRONLY
                : (flags & O_RDWR)   ? _O_RDWR
                                     : _O_RDONLY;
    // On success the descriptor owns the handle and closing it closes the handle; on failure the
    // handle is still closed here.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), crtFlags);
    if (fd < 0) {
        CloseHandle(handle);
        throw IoError(IoError::AccessDenied, path);
    }
    return fd;
}

namespace {

// The volume and the file's number on it, which name one file whatever path leads to it.
bool identityOf(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    // Access 0 asks only for metadata, and FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened too.
    HANDLE handle = CreateFileW(WidePath(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool known = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    return known;
}

} // namespace

// The C library's stat gives every file the number 0 here, so it cannot tell two files apart.
bool IsSameFile(const std::string& one, const std::string& other) {
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    return identityOf(one, first) && identityOf(other, second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

// Windows gives a process thousands of handles, and a C library descriptor for each file only
// when asked: libraries do not run out of them first.
bool FewFileDescriptorsLeft(int) {
    // The answer is false for any count asked.
    return false;
}

bool IsLink(const std::string& path) {
    const DWORD attributes = attributesOf(path);
    // Any reparse point counts, not only symbolic links.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

void SyncFile(int descriptor, const std::string& path) {
    // FlushFileBuffers writes the system's buffers for the handle the descriptor owns.
    if (!FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)))) {
        failWith(GetLastError(), path);
    }
}

// Windows has no signal for a file-size limit: a write past one fails.
void IgnoreFileSizeLimitSignal() {}

FileKind KindOf(const std::string& path) {
    const DWORD attributes = attributesOf(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // Any failure gives Missing; errno is set so the caller can still tell why.
        errno = ErrnoOf(GetLastError());
        return FileKind::Missing;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::Folder
           : (attributes & FILE_ATTRIBUTE_DEVICE)  ? FileKind::Other
                                                   : FileKind::Regular;
}

namespace {

std::int64_t nanoseconds(const FILETIME& time) {
    // A FILETIME counts 100-nanosecond units, so the product is in nanoseconds. Example: 3 units
    // give 300. The count starts from 1601, not 1970.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(time.dwHighDateTime) << 32 |
                                     time.dwLowDateTime) *
           100;
}

} // namespace

bool StampOf(int descriptor, FileStamp& stamp) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)), &info)) {
        return false;
    }
    // The halves join into one 64-bit value. Example: high 1 and low 5 give 4294967301.
    stamp.size = static_cast<std::uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
    stamp.identity = static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
    stamp.modified = nanoseconds(info.ftLastWriteTime);
    // No separate status-change time is read here, so changed repeats modified.
    stamp.changed = stamp.modified;
    return true;
}

long long ReadAt(int descriptor, std::uint64_t offset, char* into, std::size_t length) {
    OVERLAPPED at{};
    // The 64-bit offset is split into the low and high halves that ReadFile takes through
    // OVERLAPPED.
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD count = 0;
    // Each call asks for at most 1 GiB so the count fits a DWORD; a larger request returns a short
    // count.
    const auto asked = static_cast<DWORD>(std::min<std::size_t>(length, 1u << 30));
    if (!ReadFile(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)), into, asked, &count, &at)) {
        const DWORD error = GetLastError();
        // Reading at or past the end is reported as 0, as pread does.
        if (error == ERROR_HANDLE_EOF) {
            return 0;
        }
        errno = ErrnoOf(error);
        return -1;
    }
    return count;
}

std::string AbsolutePath(const std::string& path) {
    // The file is opened only to ask for its final path, with links resolved; if it cannot be
    // opened, the path comes back unchanged.
    HANDLE handle = CreateFileW(WidePath(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return path;
    }
    wchar_t buffer[32768];
    const DWORD length = GetFinalPathNameByHandleW(handle, buffer, 32768, FILE_NAME_NORMALIZED);
    CloseHandle(handle);
    // A length of 0 means failure, and a length as large as the buffer means the name did not fit.
    if (length == 0 || length >= 32768) {
        return path;
    }
    std::string resolved = Utf8(buffer, static_cast<int>(length));
    // The final name comes in the extended-length form, \\?\C:\... or \\?\UNC\server\....
    if (resolved.starts_with("\\\\?\\UNC\\")) {
        // The eight characters of the UNC prefix become the two leading backslashes, giving
        // \\server\...; a drive path loses its four-character prefix.
        resolved.replace(0, 8, "\\\\");
    } else if (resolved.starts_with("\\\\?\\")) {
        resolved.erase(0, 4);
    }
    return resolved;
}

// A new folder under the user's profile is the user's own by inheritance.
void MakePrivateFolder(const std::string& path) {
    // With no security attributes, the folder takes the access rules it inherits from its parent;
    // an existing folder is left as it is.
    CreateDirectoryW(WidePath(path).c_str(), nullptr);
}

bool CanCreateIn(const std::string& folder) {
    // Mode 2 tests write permission.
    return _waccess(WidePath(folder).c_str(), 2) == 0;
}

bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileExW(WidePath(path + "/*").c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        errno = ErrnoOf(GetLastError());
        return false;
    }
    do {
        const std::string name =
            Utf8(found.cFileName, static_cast<int>(std::wcslen(found.cFileName)));
        if (name != "." && name != "..") {
            const DWORD attributes = found.dwFileAttributes;
            // A reparse point gives Missing, as DT_LNK does on POSIX, because its kind is its
            // target's.
            const bool link = attributes & FILE_ATTRIBUTE_REPARSE_POINT;
            entries.push_back({name,
                               link                                      ? FileKind::Missing
                               : (attributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::Folder
                                                                         : FileKind::Regular,
                               link});
        }
    } while (FindNextFileW(search, &found));
    // The loop ends when FindNextFileW fails, and the listing is complete only when the reason is
    // ERROR_NO_MORE_FILES.
    const DWORD error = GetLastError();
    FindClose(search);
    if (error != ERROR_NO_MORE_FILES) {
        errno = ErrnoOf(error);
        return false;
    }
    return true;
}

std::filesystem::path PathFromUtf8(const std::string& path) {
    return std::filesystem::path(Utf16(path));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    // On Windows, native() is the UTF-16 form of the path.
    const std::wstring& text = path.native();
    return Utf8(text.data(), static_cast<int>(text.size()));
}
