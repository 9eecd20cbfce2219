/*
 * Lets the main translatable window pass a language switch on to the other top-level translatable
 * windows. The language is chosen under the application's name, so that name must be set before
 * SelectLanguage is called, as main does.
 */
#include "localizedforms.h"

#include "interfacelanguage.h"

#include <QApplication>
#include <QPointer>

namespace testrunner {

namespace {

// Guarded: it turns null when the main form is destroyed, and from then on no form passes
// refreshes on.
QPointer<TLocalizedForm> theMainForm;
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
    ::SelectLanguage(QCoreApplication::applicationName(), code);
}

void ApplyLanguage(TLocalizedForm* form, const QString& code) {
    SelectLanguage(code);
    form->RefreshCaptions();
}

} // namespace testrunner
