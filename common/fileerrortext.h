#pragma once

#include "ioerror.h"

#include <QCoreApplication>
#include <QString>

// Why a file could not be read or written, worded once for every program: Czech in the source,
// English from the context "FileError" that each program's catalogue takes in.
class FileErrorTexts {
    Q_DECLARE_TR_FUNCTIONS(FileError)
};

// The reason of a file error, in the interface language: the standard messages of the classic
// codes, the disk that is read-only, else the system's reason.
QString FileErrorReason(const IoError& error);

// The reason of a failed call by its errno value, in the interface language; the system's own
// words (in the locale's encoding) for what has no wording of ours.
QString SystemErrorReason(int errnoValue);
