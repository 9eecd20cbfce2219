#include "localizedforms.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <memory>

namespace testrunner {

namespace {

QPointer<TLocalizedForm> theMainForm;
std::unique_ptr<QTranslator> programTranslator;
std::unique_ptr<QTranslator> qtTranslator;

QStringList catalogueFolders() {
    const QString programDir = QCoreApplication::applicationDirPath();
    QStringList folders = {programDir, programDir + "/languages", programDir + "/locale"};
    folders << QDir::cleanPath(programDir + "/../share/testrunner/translations");
    return folders;
}

std::unique_ptr<QTranslator> loadCatalogue(const QString& name, const QStringList& folders) {
    auto translator = std::make_unique<QTranslator>();
    for (const QString& folder : folders) {
        if (translator->load(name, folder)) {
            return translator;
        }
    }
    return nullptr;
}

void replaceTranslator(std::unique_ptr<QTranslator>& slot, std::unique_ptr<QTranslator> next) {
    if (slot) {
        QCoreApplication::removeTranslator(slot.get());
    }
    slot = std::move(next);
    if (slot) {
        QCoreApplication::installTranslator(slot.get());
    }
}

} // namespace

void TLocalizedForm::RefreshCaptions() {
    if (this != theMainForm) {
        return;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<TLocalizedForm*>(window);
        if (form && form != this) {
            form->RefreshCaptions();
        }
    }
}

void TLocalizedForm::setMainForm(TLocalizedForm* form) {
    theMainForm = form;
}

TLocalizedForm* TLocalizedForm::mainForm() {
    return theMainForm;
}

void SelectLanguage(const QString& code) {
    replaceTranslator(
        programTranslator,
        loadCatalogue(QCoreApplication::applicationName() + "_" + code, catalogueFolders()));
    replaceTranslator(
        qtTranslator,
        loadCatalogue("qtbase_" + code, {QLibraryInfo::path(QLibraryInfo::TranslationsPath)}));
}

void ApplyLanguage(TLocalizedForm* form, const QString& code) {
    SelectLanguage(code);
    form->RefreshCaptions();
}

} // namespace testrunner
