#pragma once

#include <QMessageBox>
#include <QString>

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
    // Returns an empty string when the user cancels.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter);
    // Ends the program with the exit code; the caller returns at once afterwards.
    virtual void endProgram(int exitCode);
};

Prompter& prompter();
// Replaces the prompter in use (nullptr restores the default); the caller keeps ownership.
void setPrompter(Prompter* replacement);
