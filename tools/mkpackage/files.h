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

// Writes an output the user named, whole or not at all, with the one writer of the programs'
// outputs: a link planted at `path` is replaced, never followed; standard output, a device or a
// FIFO is written through. Throws BankError naming the path and the reason.
void WriteOutputOrBankError(const QString& path, const QByteArray& bytes);

} // namespace mkpackage
