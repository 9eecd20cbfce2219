#include "fileerrortext.h"

#include "ioerror.h"
#include "texts.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

struct ReasonCase {
    IoError error;
    const char* czech;
    const char* english;
};

// Every program tells a file error in these words: the classic codes in their standard English,
// what the system reports by errno in ours, and the rest in the system's own.
TEST(FileErrorReason, OneWordingForEveryProgramInBothLanguages) {
    const ReasonCase cases[] = {
        {IoError(IoError::FileNotFound), "Soubor nebyl nalezen", "File not found"},
        {IoError::fromErrno(ENOENT), "Soubor nebyl nalezen", "File not found"},
        // Classic code 2 stays the standard message, whichever errno made it.
        {IoError::fromErrno(ENOTDIR), "Soubor nebyl nalezen", "File not found"},
        {IoError::fromErrno(EACCES), "Přístup odepřen", "Access denied"},
        {IoError::fromErrno(EISDIR), "Přístup odepřen", "Access denied"},
        {IoError::fromErrno(EROFS), "Disk je jen pro čtení", "The disk is read-only"},
        {IoError::fromErrno(ENOSPC), "Disk je plný", "Disk Full"},
        {IoError::fromErrno(EFBIG), "Disk je plný", "Disk Full"},
        {IoError(IoError::ReadPastEnd), "Čtení za koncem souboru", "Read past end of file"},
        {IoError(IoError::FileNotOpen), "Soubor není otevřen", "File not open"},
        {IoError(IoError::NotRegularFile), "Není to obyčejný soubor", "Not a regular file"},
        {IoError::fromErrno(ENXIO), "Není to obyčejný soubor", "Not a regular file"},
        {IoError::fromErrno(EMFILE), "Příliš mnoho otevřených souborů", "Too many open files"},
        {IoError::fromErrno(ENFILE), "Příliš mnoho otevřených souborů", "Too many open files"},
        {IoError::fromErrno(ELOOP), "Příliš mnoho symbolických odkazů", "Too many symbolic links"},
        {IoError::fromErrno(ENAMETOOLONG), "Cesta je delší, než systém dovoluje",
         "The path is longer than the system allows"},
        {IoError::fromErrno(EIO), "Chyba čtení z disku", "The disk cannot be read"},
    };
    for (const auto& [language, english] :
         {std::pair{QLocale::Czech, false}, std::pair{QLocale::English, true}}) {
        mkpackage::SelectLanguage(QLocale(language));
        for (const ReasonCase& c : cases) {
            EXPECT_EQ(FileErrorReason(c.error), QString::fromUtf8(english ? c.english : c.czech))
                << c.error.what();
        }
    }
    mkpackage::SelectLanguage(QLocale(QLocale::English));
}

// An errno value without a wording of ours is told in the system's words, decoded one way
// whether it comes as a number or inside an IoError.
TEST(FileErrorReason, TheSystemsWordsForTheRest) {
    const QString system = QString::fromLocal8Bit(std::strerror(EBUSY));
    EXPECT_EQ(SystemErrorReason(EBUSY), system);
    EXPECT_EQ(FileErrorReason(IoError::fromErrno(EBUSY, "a.dat")), system);
    EXPECT_EQ(SystemErrorReason(EMFILE), "Too many open files");
}

// An errno value told without an IoError (a folder of indexes, a database, a listing) is worded
// as the IoError made from it, except where the number says more than the classic code.
TEST(FileErrorReason, ErrnoValuesInTheSameWords) {
    EXPECT_EQ(SystemErrorReason(EFBIG), "Disk Full");
    EXPECT_EQ(SystemErrorReason(EACCES), FileErrorReason(IoError::fromErrno(EACCES)));
    EXPECT_EQ(SystemErrorReason(ENOTDIR), "A part of the path is not a folder");
}

} // namespace
