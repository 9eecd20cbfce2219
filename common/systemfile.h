#pragma once

#include <string>
#include <sys/types.h>

// Opening files so that a FIFO, a device or a socket under a file's name can neither block the
// program nor be read or written as if it were the file. Failures throw IoError with the path.

// Throws the error that opening `path` as a file would give: FileNotFound, AccessDenied for a
// folder, NotRegularFile for anything else that is not a regular file.
void RequireRegularFile(const std::string& path);

// open(2) with `flags`, never blocking on the open itself, refusing whatever is not a regular
// file. Returns the descriptor, in blocking mode.
int OpenRegularFile(const std::string& path, int flags, mode_t mode = 0666);

// A file-size limit (ulimit -f) then makes a write fail with an error instead of killing the
// process, so the writer can restore what it had begun to change.
void IgnoreFileSizeLimitSignal();
