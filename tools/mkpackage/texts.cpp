#include "texts.h"

#include "ioerror.h"
#include "package.h"
#include "terminaltext.h"

#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace mkpackage {

namespace {

std::unique_ptr<QTranslator> catalogue;

} // namespace

void SelectLanguage(const QLocale& locale) {
    if (catalogue) {
        QCoreApplication::removeTranslator(catalogue.get());
        catalogue.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    if (locale.language() == QLocale::Czech) {
        // Qt's own words, such as those of --help.
        if (translator->load("qtbase_cs", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(translator.get());
            catalogue = std::move(translator);
        }
        return;
    }
    const QString programDir = QCoreApplication::applicationDirPath();
    for (const QString& folder :
         {programDir, QDir::cleanPath(programDir + "/../share/mkpackage/translations")}) {
        if (translator->load("mkpackage_en", folder)) {
            QCoreApplication::installTranslator(translator.get());
            catalogue = std::move(translator);
            return;
        }
    }
}

QString ReasonText(const IoError& error) {
    if (!error.hasStandardMessage()) {
        return QString::fromLocal8Bit(error.what()); // the system's own words
    }
    switch (error.code()) {
    case IoError::FileNotFound:
        return mkpackage::Texts::tr("Soubor nebyl nalezen");
    case IoError::AccessDenied:
        return mkpackage::Texts::tr("Přístup odepřen");
    case IoError::ReadPastEnd:
        return mkpackage::Texts::tr("Čtení za koncem souboru");
    case IoError::DiskFull:
        return mkpackage::Texts::tr("Disk je plný");
    case IoError::FileNotOpen:
        return mkpackage::Texts::tr("Soubor není otevřen");
    case IoError::NotRegularFile:
        return mkpackage::Texts::tr("Není to obyčejný soubor");
    default:
        return QString::fromLocal8Bit(error.what());
    }
}

QString ReasonText(const formats::NotAPackageError& error) {
    switch (error.reason()) {
    case formats::NotAPackageError::Reason::TitleTooLong:
        return mkpackage::Texts::tr("název by byl delší než %1 bajtů").arg(formats::MaxTitleBytes);
    case formats::NotAPackageError::Reason::FormsPastEnd:
        return mkpackage::Texts::tr("formy testu by sahaly za konec souboru");
    }
    return QString::fromStdString(error.what());
}

QString ColumnLetter(std::size_t index) {
    QString letters;
    for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26) {
        letters.prepend(QChar(static_cast<char16_t>(u'A' + (n - 1) % 26)));
    }
    return letters;
}

QString RowPlace(int row) {
    return mkpackage::Texts::tr("řádek %1").arg(row);
}

QString CellPlace(int row, std::size_t column, const QString& name) {
    const QString place =
        mkpackage::Texts::tr("řádek %1, sloupec %2").arg(row).arg(ColumnLetter(column));
    return name.isEmpty() ? place : place + " (" + name + ")";
}

std::string TerminalLines(const QStringList& lines) {
    std::string text;
    for (const QString& line : lines) {
        text += TerminalSafe(line.toStdString()) + "\n";
    }
    return text;
}

} // namespace mkpackage
