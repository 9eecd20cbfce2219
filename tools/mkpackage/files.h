#pragma once

#include <QByteArray>
#include <QString>

namespace mkpackage {

// Large enough for 9999 long questions; anything bigger is not a bank.
constexpr qint64 MaxBankFileBytes = 64 * 1024 * 1024;

// Reads a whole regular file of at most `maxBytes`. Opening never blocks: a FIFO, a device or a
// folder is refused by name, and so is a file too big; throws BankError.
QByteArray ReadInputFile(const QString& path, qint64 maxBytes = MaxBankFileBytes);

// The size of a regular file, refusing anything else as ReadInputFile does; for readers that
// open the file themselves.
qint64 RegularFileSize(const QString& path);

// Whether both paths name one existing file (also through links), so that writing one would
// destroy the other.
bool SameFile(const QString& one, const QString& other);

// Writes the whole file or nothing (through a temporary file renamed over it). A path that
// names something other than a regular file is refused: writing would block on a FIFO or
// replace a device. Throws BankError.
void WriteOutputFile(const QString& path, const QByteArray& bytes);

} // namespace mkpackage
