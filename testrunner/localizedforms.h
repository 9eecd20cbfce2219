#pragma once

#include <QString>
#include <QWidget>

namespace testrunner {

// Base of the translatable windows: after a language switch each writes again the captions it
// sets from code.
class TLocalizedForm : public QWidget {
    Q_OBJECT

  public:
    using QWidget::QWidget;

    // On the main window this refreshes every other translatable window once; elsewhere nothing.
    virtual void RefreshCaptions();

    static void setMainForm(TLocalizedForm* form);
    static TLocalizedForm* mainForm();
};

// Makes `code` the language of the translatable texts and of Qt's own dialogs. A language
// without catalogue falls back to the Czech source texts.
void SelectLanguage(const QString& code);
void ApplyLanguage(TLocalizedForm* form, const QString& code);

} // namespace testrunner
