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

// Replaces the file at `path` by `bytes` so that a crash at any moment leaves either the old file
// or the new one: the bytes go into a new file of a unique name in the same folder, created
// exclusively and never through a link planted there, are flushed to the disk, and the file is
// renamed over `path`; then the folder is flushed. Anything but a regular file at `path` is
// refused and left alone. Errors name `path`; a failure leaves no temporary file.
void ReplaceFile(const std::string& path, std::string_view bytes,
                 const std::function<void(ReplaceStep)>& afterStep = {});

// Writes an output the user named: `-` and the names of our own standard streams (`/dev/stdout`,
// `/dev/fd/N`) are written through, and so is a character device or a FIFO (also behind a link);
// anything else goes through ReplaceFile, so a link planted at `path` is replaced, never followed.
// A block device, a socket or a folder is refused.
void WriteOutputFile(const std::string& path, std::string_view bytes);
