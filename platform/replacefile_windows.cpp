#include "replacefile.h"

#include "ioerror.h"
#include "systemfile.h"
#include "temporaryname.h"
#include "utf8path.h"
#include "windowstext.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <vector>

// Windows has no folder descriptors: the file is written next to its name and moved over it with
// MoveFileEx, which replaces what stands there and, writing through, leaves the folder flushed.

namespace {

// _commit is FlushFileBuffers on the descriptor's handle.
int realFlush(int descriptor) {
    return _commit(descriptor);
}

// Shared for reading, writing and deleting as on Linux, the link itself opened if one is planted
// under the name, never its target.
int createExclusive(const std::string& path) {
    HANDLE handle =
        CreateFileW(WidePath(path).c_str(), GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = ErrnoOf(GetLastError());
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        errno = EMFILE;
    }
    return fd;
}

// A name that exists already, whatever it is, a folder or a link too, is passed over for the next.
int createTemporary(const std::string& path, const ReplaceHooks& hooks, std::string& temporary) {
    for (int attempt = 0;; ++attempt) {
        temporary = TemporaryNameFor(path, hooks);
        const int fd = createExclusive(temporary);
        if (fd >= 0) {
            return fd;
        }
        const bool taken =
            GetFileAttributesW(WidePath(temporary).c_str()) != INVALID_FILE_ATTRIBUTES;
        if (!taken || attempt == 100) {
            throw IoError::fromErrno(errno, path);
        }
    }
}

void writeAll(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const auto piece = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), INT_MAX));
        const int written = _write(fd, bytes.data(), piece);
        if (written <= 0) {
            throw IoError::fromErrno(written < 0 ? errno : ENOSPC, path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// A console or a pipe, which one writes through instead of replacing.
bool isStream(const std::string& path) {
    HANDLE handle = CreateFileW(WidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    const DWORD type = GetFileType(handle);
    CloseHandle(handle);
    return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

// Standard output is written in binary mode: the C library's text mode would turn every line
// end into CR LF.
void writeThrough(const std::string& path, bool standardOutput, std::string_view bytes) {
    const int fd = standardOutput
                       ? _dup(_fileno(stdout))
                       : _wopen(WidePath(path).c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
        throw IoError::fromErrno(errno, path);
    }
    _setmode(fd, _O_BINARY);
    try {
        writeAll(fd, bytes, path);
    } catch (...) {
        _close(fd);
        throw;
    }
    if (_close(fd) != 0) {
        throw IoError::fromErrno(errno, path);
    }
}

// What killed writes of the file at `path` left beside it, each a regular file untouched for
// long; a link, a folder or a recent temporary of a write still going on stays.
void removeStaleTemporaries(const std::string& path) {
    const std::filesystem::path file = PathFromUtf8(path);
    const std::string name = Utf8FromPath(file.filename());
    std::vector<FolderEntry> entries;
    const std::string folder = Utf8FromPath(file.parent_path().empty() ? "." : file.parent_path());
    ListFolder(folder, entries);
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const FolderEntry& entry : entries) {
        const std::filesystem::path candidate = PathFromUtf8(folder) / PathFromUtf8(entry.name);
        std::error_code error;
        if (IsTemporaryNameOf(entry.name, name) && !entry.link &&
            std::filesystem::is_regular_file(std::filesystem::symlink_status(candidate, error)) &&
            now - std::filesystem::last_write_time(candidate, error) >
                std::chrono::seconds(StaleTemporarySeconds)) {
            std::filesystem::remove(candidate, error);
        }
    }
}

} // namespace

bool NamesStandardOutput(const std::string& path) {
    return path == "-";
}

void WriteOutputFile(const std::string& path, std::string_view bytes) {
    if (NamesStandardOutput(path) || isStream(path)) {
        writeThrough(path, NamesStandardOutput(path), bytes);
        return;
    }
    ReplaceFile(path, bytes);
}

void ReplaceFile(const std::string& path, std::string_view bytes, const ReplaceHooks& hooks) {
    const auto step = [&hooks](ReplaceStep done) {
        if (hooks.afterStep) {
            hooks.afterStep(done);
        }
    };
    const std::function<int(int)> flush = hooks.flush ? hooks.flush : realFlush;
    switch (KindOf(path)) {
    case FileKind::Folder:
        throw IoError(IoError::AccessDenied, path);
    case FileKind::Other:
        throw IoError(IoError::NotRegularFile, path);
    case FileKind::Missing:
    case FileKind::Regular:
        break;
    }
    std::string temporary;
    int fd = createTemporary(path, hooks, temporary);
    try {
        step(ReplaceStep::TemporaryCreated);
        writeAll(fd, bytes, path);
        step(ReplaceStep::TemporaryWritten);
        if (flush(fd) != 0) {
            throw IoError::fromErrno(errno, path);
        }
        step(ReplaceStep::TemporarySynced);
        const int closed = _close(fd);
        fd = -1;
        if (closed != 0) {
            throw IoError::fromErrno(errno, path);
        }
        step(ReplaceStep::TemporaryClosed);
        if (!MoveFileExW(WidePath(temporary).c_str(), WidePath(path).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            throw IoError::fromErrno(ErrnoOf(GetLastError()), path);
        }
    } catch (...) {
        if (fd >= 0) {
            _close(fd);
        }
        DeleteFileW(WidePath(temporary).c_str());
        throw;
    }
    step(ReplaceStep::Renamed);
    removeStaleTemporaries(path);
    step(ReplaceStep::FolderSynced);
}
