/*
 * Loads Qt translators for the interface. SelectLanguage swaps the two application-wide
 * catalogues, the program's and Qt's base texts, each held in a file-scope slot so that a later
 * call can uninstall the one before. TranslatedIn keeps its own cache per program and language, so
 * a text can be rendered in a language other than the installed one. Both search the folder list
 * from catalogueFolders, in order.
 */
#include "interfacelanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <map>
#include <memory>

namespace {

std::unique_ptr<QTranslator> programCatalogue;
std::unique_ptr<QTranslator> qtCatalogue;

// The old translator is removed before the new one is tried, so a language without a catalogue
// leaves the slot empty. Texts then fall back to the Czech sources, not to the previous language.
void replace(std::unique_ptr<QTranslator>& slot, const QString& name, const QStringList& folders) {
    if (slot) {
        QCoreApplication::removeTranslator(slot.get());
        slot.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    for (const QString& folder : folders) {
        // The first folder that loads wins, so the order in catalogueFolders is the order of
        // precedence.
        if (translator->load(name, folder)) {
            QCoreApplication::installTranslator(translator.get());
            slot = std::move(translator);
            return;
        }
    }
}

QStringList catalogueFolders(const QString& program) {
    const QString programDir = QCoreApplication::applicationDirPath();
    // Last the copy a program may carry inside, which needs no file descriptor.
    return {programDir, programDir + "/languages", programDir + "/locale",
            QDir::cleanPath(programDir + "/../share/" + program + "/translations"),
            ":/translations"};
}

} // namespace

QString LanguageOf(const QLocale& locale) {
    return locale.language() == QLocale::Czech ? "cs" : "en";
}

void SelectLanguage(const QString& program, const QString& language) {
    replace(programCatalogue, program + "_" + language, catalogueFolders(program));
    replace(qtCatalogue, "qtbase_" + language,
            {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
}

QString TranslatedIn(const QString& program, const QString& language, const char* context,
                     const char* source, const char* disambiguation) {
    static std::map<QString, std::unique_ptr<QTranslator>> catalogues;
    std::unique_ptr<QTranslator>& catalogue = catalogues[program + "_" + language];
    // Czech never gets a translator, so its entry stays null and the source comes back. Another
    // language is loaded only once: a failed load still caches an empty translator, so the folders
    // are not searched again.
    if (!catalogue && language != "cs") {
        catalogue = std::make_unique<QTranslator>();
        for (const QString& folder : catalogueFolders(program)) {
            if (catalogue->load(program + "_" + language, folder)) {
                break;
            }
        }
    }
    const QString translated =
        catalogue ? catalogue->translate(context, source, disambiguation) : QString();
    // An empty result means the catalogue lacks the text; the source is taken as UTF-8.
    return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}
