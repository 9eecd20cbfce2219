/*
 * Shows modal messages and file dialogs through Qt and ends the event loop. prompter() returns
 * whichever implementation setPrompter last installed, and falls back to the file-scope default,
 * which lives as long as the program.
 */
#include "prompter.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {
Prompter defaultPrompter;
Prompter* current = &defaultPrompter;
} // namespace

void Prompter::information(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox::information(parent, caption, text);
}

void Prompter::error(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox::critical(parent, caption, text);
}

QString Prompter::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

void Prompter::endProgram(int exitCode) {
    // exit only asks the event loop to stop and then returns to the caller, which is why callers
    // must return at once.
    QCoreApplication::exit(exitCode);
}

Prompter& prompter() {
    return *current;
}

void setPrompter(Prompter* replacement) {
    current = replacement ? replacement : &defaultPrompter;
}
