/*
 * Turns failures into the reason texts users see, in the interface language through
 * FileErrorTexts::tr. SystemErrorReason words an errno value and gives related values one shared
 * text. FileErrorReason words an IoError: it uses the error's errno value when there is no
 * standard message, and it lets a read-only disk take precedence over the code. It then maps each
 * classic code to the text SystemErrorReason gives for the matching errno value.
 */
#include "fileerrortext.h"

#include <cerrno>
#include <cstring>

QString SystemErrorReason(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
        return FileErrorTexts::tr("Soubor nebyl nalezen");
    case ENOTDIR:
        return FileErrorTexts::tr("Část cesty není složka");
    case EACCES:
    case EPERM:
        return FileErrorTexts::tr("Přístup odepřen");
    case EROFS:
        return FileErrorTexts::tr("Disk je jen pro čtení");
    case ENOSPC:
    case EFBIG: // a limit on the size of files
#ifdef EDQUOT   // not on Windows
    case EDQUOT:
#endif
        return FileErrorTexts::tr("Disk je plný");
    case ENAMETOOLONG:
        return FileErrorTexts::tr("Cesta je delší, než systém dovoluje");
    case EMFILE:
    case ENFILE:
        return FileErrorTexts::tr("Příliš mnoho otevřených souborů");
    case ELOOP:
        return FileErrorTexts::tr("Příliš mnoho symbolických odkazů");
    case EIO:
        return FileErrorTexts::tr("Chyba čtení z disku");
    default:
        // strerror's text is in the C library's locale encoding, so it is decoded with the local
        // 8-bit codec rather than as UTF-8.
        return QString::fromLocal8Bit(std::strerror(errnoValue));
    }
}

QString FileErrorReason(const IoError& error) {
    if (!error.hasStandardMessage()) {
        // Made from an errno value that has no classic code; what() is the system's text of it.
        return error.systemError() != 0 ? SystemErrorReason(error.systemError())
                                        : QString::fromLocal8Bit(error.what());
    }
    // Checked before the code because fromErrno folds EROFS into AccessDenied, which would
    // otherwise read as a lack of rights.
    if (error.systemError() == EROFS) {
        return SystemErrorReason(EROFS); // not the user's rights: the disk's
    }
    switch (error.code()) {
    case IoError::FileNotFound:
        return SystemErrorReason(ENOENT);
    case IoError::AccessDenied:
        return SystemErrorReason(EACCES);
    case IoError::ReadPastEnd:
        return FileErrorTexts::tr("Čtení za koncem souboru");
    case IoError::DiskFull:
        return SystemErrorReason(ENOSPC);
    case IoError::FileNotOpen:
        return FileErrorTexts::tr("Soubor není otevřen");
    case IoError::NotRegularFile:
        return FileErrorTexts::tr("Není to obyčejný soubor");
    // Any other code keeps the error's own message, such as the strerror text of an errno value
    // that maps to no classic code.
    default:
        return QString::fromLocal8Bit(error.what());
    }
}
