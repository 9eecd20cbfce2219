/*
 * Reads and writes the files the tool names: inputs are opened only as regular files, with the
 * size taken from the opened descriptor, and every IoError from the lower layers is turned into a
 * BankError that starts with the path. Descriptor closes what openRegular returns when the
 * caller's scope ends, so each reader closes its file even when it throws.
 */
#include "files.h"

#include "bankproblems.h"
#include "fileerrortext.h"
#include "ioerror.h"
#include "replacefile.h"
#include "systemfile.h"
#include "systempath.h"
#include "texts.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace mkpackage {

namespace {

// Every failure here leaves as a BankError whose one message is the path, a colon and the reason.
[[noreturn]] void fail(const QString& path, const QString& problem) {
    throw BankError({(path + ": " + problem).toStdString()});
}

// Owns one descriptor and closes it on scope exit, also during unwinding. It cannot be copied or
// moved, so only one object ever closes it.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { ::close(fd_); }
    Descriptor(Descriptor&& other) = delete;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// A regular file opened for reading, refused with the test runner's own messages otherwise.
int openRegular(const QString& path, qint64& size) {
    try {
        const int fd = OpenRegularFile(PathBytes(path), O_RDONLY);
        FileStamp stamp;
        StampOf(fd, stamp);
        size = static_cast<qint64>(stamp.size);
        return fd;
    } catch (const IoError& e) {
        // fail never returns, so this path needs no return value.
        fail(path, FileErrorReason(e));
    }
}

} // namespace

qint64 RegularFileSize(const QString& path) {
    qint64 size = 0;
    // The descriptor is held only so the file is closed once the size is known.
    const Descriptor file(openRegular(path, size));
    return size;
}

QByteArray ReadInputFile(const QString& path, qint64 maxBytes) {
    qint64 size = 0;
    const Descriptor file(openRegular(path, size));
    const auto tooBig = [&](qint64 size) {
        fail(path, Filled(mkpackage::Texts::tr("má %1 bajtů; přečte se nejvýše %2 bajtů"),
                          {size, maxBytes}));
    };
    if (size > maxBytes) {
        tooBig(size);
    }
    // One byte beyond the size lets a full buffer signal growth. For a 10-byte file the buffer has
    // 11 bytes: the first read returns 10 and the next returns 0, which ends the loop. If the file
    // grew, the 11th byte gets filled and the resize branch runs.
    QByteArray bytes(static_cast<qsizetype>(size) + 1, Qt::Uninitialized);
    qint64 used = 0;
    for (;;) {
        if (used == bytes.size()) {
            // The file grew since it was opened.
            if (used > maxBytes) {
                tooBig(used);
            }
            // The buffer grows by doubling plus 4096, but never past maxBytes + 1. A file that
            // keeps growing therefore fills that last byte, and the check above then fails it
            // instead of cutting it short.
            bytes.resize(std::min<qint64>(used * 2 + 4096, maxBytes + 1));
        }
        const auto got =
            ::read(file.get(), bytes.data() + used, static_cast<std::size_t>(bytes.size() - used));
        // A read interrupted by a signal is simply retried.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            fail(path, FileErrorReason(IoError::fromErrno(errno)));
        }
        if (got == 0) {
            break;
        }
        used += got;
    }
    // Drops the spare byte and any unused growth.
    bytes.truncate(static_cast<qsizetype>(used));
    return bytes;
}

bool SameFile(const QString& one, const QString& other) {
    return IsSameFile(PathBytes(one), PathBytes(other));
}

void WriteOutputOrBankError(const QString& path, const QByteArray& bytes) {
    try {
        WriteOutputFile(PathBytes(path), std::string_view(bytes.constData(),
                                                          static_cast<std::size_t>(bytes.size())));
    } catch (const IoError& e) {
        fail(path, FileErrorReason(e));
    }
}

} // namespace mkpackage
