#pragma once

#include <functional>
#include <string>
#include <string_view>

// The steps of ReplaceFile, in order; tests stop the writer between them.
enum class ReplaceStep {
    TemporaryCreated,
    TemporaryWritten,
    TemporarySynced,
    TemporaryClosed,
    Renamed,
    FolderSynced,
};

// What the writer asks of the system that leaves no trace in the files, replaceable so that tests
// can see it happen; empty members do the real thing.
struct ReplaceHooks {
    // Called after each step, in order; tests stop the writer between them.
    std::function<void(ReplaceStep)> afterStep{};
    // fsync(2) of the temporary file and of its folder.
    std::function<int(int descriptor)> flush{};
    // The next temporary name to try for the file at `path`, in the same folder.
    std::function<std::string(const std::string& path)> temporaryName{};
};

// Replaces the file at `path` by `bytes` so that a crash at any moment leaves either the old file
// or the new one: the bytes go into a new file of a unique name in the same folder, created
// exclusively and never through a link planted there (a name taken is passed over for the next),
// are flushed to the disk, and the file is renamed over `path`; then the folder is flushed.
// Anything but a regular file at `path` is refused and left alone. Errors name `path`; a failure
// leaves no temporary file.
void ReplaceFile(const std::string& path, std::string_view bytes, const ReplaceHooks& hooks = {});

// The same for the file `name` in the folder open as `folder`: whatever its path names meanwhile,
// the file lands in that folder. A new file gets `permissions` less the umask. Errors name
// `shownPath`. Not on Windows, which opens no folders as descriptors: there ReplaceFile takes
// the path.
void ReplaceFileIn(int folder, const std::string& name, std::string_view bytes,
                   const std::string& shownPath, unsigned permissions = 0666,
                   const ReplaceHooks& hooks = {});

// Writes an output the user named: `-` and the names of our own standard streams (`/dev/stdout`,
// `/dev/fd/N`) are written through, and so is a character device or a FIFO (also behind a link);
// anything else goes through ReplaceFile, so a link planted at `path` is replaced, never followed.
// A block device, a socket or a folder is refused.
void WriteOutputFile(const std::string& path, std::string_view bytes);

// Whether WriteOutputFile writes `path` to the program's standard output.
bool NamesStandardOutput(const std::string& path);
