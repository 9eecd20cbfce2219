#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

// The message box the prompter shows. Its text is plain: texts from a package or a dictionary
// are never taken for markup.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& caption, const QString& text);

// The seam through which the programs show modal messages, ask for files and end themselves,
// so that window tests can record these instead of blocking or leaving the test process.
class Prompter {
  public:
    virtual ~Prompter() = default;

    virtual void information(QWidget* parent, const QString& caption, const QString& text);
    virtual void error(QWidget* parent, const QString& caption, const QString& text);
    // Asks the user to take one of `choices`, the buttons' texts in their order; returns the
    // index of the one taken, or -1 when the box is closed without a choice. `safeChoice`, the
    // one that loses nothing, has the focus and takes Enter and Escape.
    virtual int choose(QWidget* parent, const QString& caption, const QString& text,
                       const QStringList& choices, int safeChoice);
    // Return an empty string when the user cancels.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter);
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& path,
                                 const QString& filter);
    // Ends the program with the exit code; the caller returns at once afterwards.
    virtual void endProgram(int exitCode);
};

Prompter& prompter();
// Replaces the prompter in use (nullptr restores the default); the caller keeps ownership.
void setPrompter(Prompter* replacement);
