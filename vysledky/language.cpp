#include "language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace vysledky {

namespace {

std::unique_ptr<QTranslator> programCatalogue;
std::unique_ptr<QTranslator> qtCatalogue;

std::unique_ptr<QTranslator> load(const QString& name, const QStringList& folders) {
    auto translator = std::make_unique<QTranslator>();
    for (const QString& folder : folders) {
        if (translator->load(name, folder)) {
            QCoreApplication::installTranslator(translator.get());
            return translator;
        }
    }
    return nullptr;
}

void unload(std::unique_ptr<QTranslator>& translator) {
    if (translator) {
        QCoreApplication::removeTranslator(translator.get());
        translator.reset();
    }
}

} // namespace

void SelectLanguage(const QLocale& locale) {
    // Figures in the window and the messages follow the language: a decimal comma in Czech.
    QLocale::setDefault(locale);
    unload(programCatalogue);
    unload(qtCatalogue);
    const QStringList qtFolders = {QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    if (locale.language() == QLocale::Czech) {
        // Qt's own words too: the command line's usage and errors, the standard buttons.
        qtCatalogue = load("qtbase_cs", qtFolders);
        return;
    }
    const QString programDir = QCoreApplication::applicationDirPath();
    programCatalogue =
        load("vysledky_en",
             {programDir, QDir::cleanPath(programDir + "/../share/vysledky/translations")});
    qtCatalogue = load("qtbase_en", qtFolders);
}

} // namespace vysledky
