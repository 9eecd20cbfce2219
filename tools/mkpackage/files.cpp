#include "files.h"

#include "bankproblems.h"
#include "ioerror.h"
#include "replacefile.h"
#include "systemfile.h"
#include "texts.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mkpackage {

namespace {

[[noreturn]] void fail(const QString& path, const QString& problem) {
    throw BankError({(path + ": " + problem).toStdString()});
}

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
int openRegular(const QString& path, struct stat& info) {
    try {
        const int fd = OpenRegularFile(QFile::encodeName(path).toStdString(), O_RDONLY);
        ::fstat(fd, &info);
        return fd;
    } catch (const IoError& e) {
        fail(path, ReasonText(e));
    }
}

} // namespace

qint64 RegularFileSize(const QString& path) {
    struct stat info {};
    const Descriptor file(openRegular(path, info));
    return info.st_size;
}

QByteArray ReadInputFile(const QString& path, qint64 maxBytes) {
    struct stat info {};
    const Descriptor file(openRegular(path, info));
    const auto tooBig = [&](qint64 size) {
        fail(path, Filled(mkpackage::Texts::tr("má %1 bajtů; přečte se nejvýše %2 bajtů"),
                          {size, maxBytes}));
    };
    if (info.st_size > maxBytes) {
        tooBig(info.st_size);
    }
    QByteArray bytes(static_cast<qsizetype>(info.st_size) + 1, Qt::Uninitialized);
    qint64 used = 0;
    for (;;) {
        if (used == bytes.size()) {
            // The file grew since fstat.
            if (used > maxBytes) {
                tooBig(used);
            }
            bytes.resize(std::min<qint64>(used * 2 + 4096, maxBytes + 1));
        }
        const auto got =
            ::read(file.get(), bytes.data() + used, static_cast<std::size_t>(bytes.size() - used));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            fail(path, ReasonText(IoError::fromErrno(errno)));
        }
        if (got == 0) {
            break;
        }
        used += got;
    }
    bytes.truncate(static_cast<qsizetype>(used));
    return bytes;
}

bool SameFile(const QString& one, const QString& other) {
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(one).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(other).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void WriteOutputFile(const QString& path, const QByteArray& bytes) {
    try {
        ::WriteOutputFile(
            QFile::encodeName(path).toStdString(),
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const IoError& e) {
        fail(path, ReasonText(e));
    }
}

} // namespace mkpackage
