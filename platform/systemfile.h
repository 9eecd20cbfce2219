#pragma once

#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/types.h>
#include <vector>

#ifdef _WIN32
// Windows' C library knows neither flag. Its OpenRegularFile opens a link's own entry, never its
// target, when O_NOFOLLOW is given, and never blocks on an open.
#define O_NOFOLLOW 0x01000000
#define O_NONBLOCK 0
#endif

// Opening files so that a FIFO, a device or a socket under a file's name can neither block the
// program nor be read or written as if it were the file. Failures throw IoError with the path.

// Throws the error that opening `path` as a file would give: FileNotFound, AccessDenied for a
// folder, NotRegularFile for anything else that is not a regular file.
void RequireRegularFile(const std::string& path);

// open(2) with `flags`, never blocking on the open itself, refusing whatever is not a regular
// file. Returns the descriptor, in blocking mode.
int OpenRegularFile(const std::string& path, int flags, mode_t mode = 0666);

enum class FileKind { Missing, Folder, Regular, Other };

// What stands at `path`, links followed. Missing also when it cannot be looked at; errno then
// says why.
FileKind KindOf(const std::string& path);

// Makes a folder its owner alone may enter; one that exists stays as it is. Failures are left
// to the opening of what goes inside.
void MakePrivateFolder(const std::string& path);

// Whether new files can be made in the folder.
bool CanCreateIn(const std::string& folder);

struct FolderEntry {
    std::string name;
    FileKind kind = FileKind::Missing; // Missing: the listing does not tell
    bool link = false;
};

// The entries of a folder but "." and "..", as the listing tells them, in no order. False, with
// errno set, when the folder cannot be read whole; what was read is in `entries`.
bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries);

// Whether both paths name one existing file, links followed.
bool IsSameFile(const std::string& one, const std::string& other);

// Whether the process has fewer than `needed` file descriptors left, which loading a library
// takes: it then fails without saying why.
bool FewFileDescriptorsLeft(int needed);

// Whether the name is a symbolic link (on Windows: any reparse point, junctions too).
bool IsLink(const std::string& path);

// Flushes an open file's data to the disk; throws IoError naming `path`.
void SyncFile(int descriptor, const std::string& path);

// What tells one state of an open file from another: a file rewritten in place or replaced
// under its name gets other figures.
struct FileStamp {
    std::uint64_t size = 0;
    std::uint64_t identity = 0; // the inode, the file index on Windows
    std::int64_t modified = 0;  // nanoseconds
    std::int64_t changed = 0;   // nanoseconds; the last write on Windows
};
// False when the system cannot tell.
bool StampOf(int descriptor, FileStamp& stamp);

// Reads up to `length` bytes from `offset` without moving the descriptor's position. Returns the
// count, 0 at the end, -1 with errno set on an error.
long long ReadAt(int descriptor, std::uint64_t offset, char* into, std::size_t length);

// The absolute path of a file, links resolved; `path` itself when it cannot be found.
std::string AbsolutePath(const std::string& path);

// A file-size limit (ulimit -f) then makes a write fail with an error instead of killing the
// process, so the writer can restore what it had begun to change.
void IgnoreFileSizeLimitSignal();
