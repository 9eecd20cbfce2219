#include "interfacelanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

std::unique_ptr<QTranslator> programCatalogue;
std::unique_ptr<QTranslator> qtCatalogue;

void replace(std::unique_ptr<QTranslator>& slot, const QString& name, const QStringList& folders) {
    if (slot) {
        QCoreApplication::removeTranslator(slot.get());
        slot.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    for (const QString& folder : folders) {
        if (translator->load(name, folder)) {
            QCoreApplication::installTranslator(translator.get());
            slot = std::move(translator);
            return;
        }
    }
}

} // namespace

QString LanguageOf(const QLocale& locale) {
    return locale.language() == QLocale::Czech ? "cs" : "en";
}

void SelectLanguage(const QString& program, const QString& language) {
    const QString programDir = QCoreApplication::applicationDirPath();
    // Last the copy a program may carry inside, which needs no file descriptor.
    replace(programCatalogue, program + "_" + language,
            {programDir, programDir + "/languages", programDir + "/locale",
             QDir::cleanPath(programDir + "/../share/" + program + "/translations"),
             ":/translations"});
    replace(qtCatalogue, "qtbase_" + language,
            {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
}
