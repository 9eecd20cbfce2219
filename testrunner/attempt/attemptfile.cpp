/*
 * Reads, writes, removes and checks the stored attempt and fingerprints the package file it
 * belongs to. IdentifyPackage hashes every byte of the package with the same FNV-1a rounds the
 * attempt format uses for its own sum. LoadAttempt refuses links and anything but a regular file,
 * and turns an IoError or AttemptFormatError into an AttemptProblem instead of throwing.
 * CheckAttempt then compares a loaded attempt with the open package.
 */
#include "attemptfile.h"

#include "binaryfile.h"
#include "ioerror.h"
#include "replacefile.h"
#include "systemfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace testrunner {

namespace {

// One round per byte, continued from `hash`, so a file can be hashed in pieces: "ab" at once or
// "a" then "b" give the same value.
std::uint64_t Fnv1aStep(std::uint64_t hash, const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3ull;
    }
    return hash;
}

// The bytes at `path`, read through a descriptor that follows no link.
std::string readSmallFile(const std::string& path) {
    // O_NOFOLLOW asks the open to fail on a link, also one put at the name after LoadAttempt's own
    // check.
    const int descriptor = OpenRegularFile(path, O_RDONLY | O_NOFOLLOW);
    // One byte beyond MaxAttemptBytes is asked for, so a longer file arrives with MaxAttemptBytes
    // + 1 bytes and DecodeAttempt rejects it as damaged.
    std::string bytes(MaxAttemptBytes + 1, '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const long long count =
            ReadAt(descriptor, filled, bytes.data() + filled, bytes.size() - filled);
        if (count < 0) {
            const int error = errno;
            ::close(descriptor);
            throw IoError::fromErrno(error, path);
        }
        if (count == 0) {
            break;
        }
        filled += static_cast<std::size_t>(count);
    }
    ::close(descriptor);
    bytes.resize(filled);
    return bytes;
}

} // namespace

PackageIdentity IdentifyPackage(const std::string& path) {
    BinaryFile file(path, BinaryFile::Mode::Read);
    PackageIdentity identity{AbsolutePath(path), file.size(), 0xcbf29ce484222325ull};
    std::string buffer(64 * 1024, '\0');
    // The package is read in 64 KiB pieces: 150000 bytes, for example, as 65536, 65536 and 18928,
    // each folded into the checksum.
    for (std::uint64_t left = file.size(); left > 0;) {
        const std::size_t count =
            static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer.size()));
        file.read(buffer.data(), count);
        identity.checksum = Fnv1aStep(identity.checksum, buffer.data(), count);
        left -= count;
    }
    return identity;
}

StoredAttempt LoadAttempt(const std::string& path) {
    if (IsLink(path)) {
        return {std::nullopt, AttemptProblem::Link};
    }
    switch (KindOf(path)) {
    case FileKind::Missing:
        return {};
    case FileKind::Regular:
        break;
    case FileKind::Folder:
    case FileKind::Other:
        return {std::nullopt, AttemptProblem::NotAFile};
    }
    std::string bytes;
    try {
        bytes = readSmallFile(path);
    } catch (const IoError& e) {
        if (e.code() == IoError::FileNotFound) {
            return {}; // gone since it was looked at
        }
        // Any other read failure is NotAFile when the file proved not regular, Unreadable
        // otherwise.
        return {std::nullopt, e.code() == IoError::NotRegularFile ? AttemptProblem::NotAFile
                                                                  : AttemptProblem::Unreadable};
    }
    try {
        return {DecodeAttempt(bytes), AttemptProblem::None};
    } catch (const AttemptFormatError& e) {
        return {std::nullopt, e.reason() == AttemptFormatError::Reason::OtherVersion
                                  ? AttemptProblem::OtherVersion
                                  : AttemptProblem::Damaged};
    }
}

void StoreAttempt(const std::string& path, const SavedAttempt& attempt) {
    ReplaceFile(path, EncodeAttempt(attempt));
}

void DiscardAttempt(const std::string& path) {
    // Whatever else stands at the name is not ours: it stays, and storing there will fail.
    if (!IsLink(path) && KindOf(path) != FileKind::Regular) {
        return;
    }
    // ENOENT means the file went away meanwhile, which leaves the wanted state.
    if (std::remove(path.c_str()) != 0 && errno != ENOENT) {
        throw IoError::fromErrno(errno, path);
    }
}

AttemptProblem CheckAttempt(const SavedAttempt& attempt, const PackageIdentity& package,
                            int formCount, bool classExam, int positions,
                            std::optional<int> requestedForm) {
    // The package is checked before the kind of run and the form; the first mismatch is reported.
    if (attempt.package.path != package.path) {
        return AttemptProblem::OtherPackage;
    }
    if (attempt.package.size != package.size || attempt.package.checksum != package.checksum) {
        return AttemptProblem::ChangedPackage;
    }
    const bool practice = attempt.kind == AttemptKind::Practice;
    // A stored class exam continues only in a class-exam package, and any other run only outside
    // one.
    if (classExam != (attempt.kind == AttemptKind::ClassExam) || (practice && classExam)) {
        return AttemptProblem::OtherForm;
    }
    // A practice carries its own form, so only tests and class exams must fit the package's form
    // count, the run length and any form asked for.
    if (!practice && (attempt.form >= formCount || attempt.positions != positions ||
                      (requestedForm && *requestedForm != attempt.form))) {
        return AttemptProblem::OtherForm;
    }
    return AttemptProblem::None;
}

} // namespace testrunner
