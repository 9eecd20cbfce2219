#include "files.h"

#include "bankproblems.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace mkpackage {

namespace {

[[noreturn]] void fail(const QString& path, const QString& problem) {
    throw BankError({(path + ": " + problem).toStdString()});
}

const char* const NotRegular = "not a regular file (a folder, a FIFO or a device)";

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// Opens a regular file for reading and gives its size.
Descriptor openRegular(const QString& path, struct stat& info) {
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for ever.
    Descriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0) {
        fail(path, std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        fail(path, NotRegular);
    }
    return file;
}

} // namespace

qint64 RegularFileSize(const QString& path) {
    struct stat info {};
    openRegular(path, info);
    return info.st_size;
}

QByteArray ReadInputFile(const QString& path, qint64 maxBytes) {
    struct stat info {};
    const auto file = openRegular(path, info);
    const auto tooBig = [&](qint64 size) {
        fail(path, QString("is %1 bytes long; at most %2 bytes are read").arg(size).arg(maxBytes));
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
            fail(path, std::strerror(errno));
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
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        fail(path, NotRegular);
    }
    QSaveFile output(path);
    if (!output.open(QIODevice::WriteOnly) || output.write(bytes) != bytes.size() ||
        !output.commit()) {
        fail(path, output.errorString());
    }
}

} // namespace mkpackage
