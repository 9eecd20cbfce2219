/*
 * Gives the default Prompter, whose methods open modal Qt dialogs, and the switch that picks which
 * Prompter prompter() returns. current starts at a static default instance; setPrompter points it
 * at a caller-owned replacement or, for nullptr, back at the default, and prompter() uses it
 * unchecked, so a replacement must stay alive while it is set.
 */
#include "prompter.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

Prompter defaultPrompter;
Prompter* current = &defaultPrompter;

void showPlainText(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                   const QString& text) {
    // exec blocks until the box closes; the box is deleted on return.
    MakeMessageBox(parent, icon, caption, text)->exec();
}

} // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& caption, const QString& text) {
    auto box = std::make_unique<QMessageBox>(icon, caption, text, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    return box;
}

void Prompter::information(QWidget* parent, const QString& caption, const QString& text) {
    showPlainText(parent, QMessageBox::Information, caption, text);
}

void Prompter::error(QWidget* parent, const QString& caption, const QString& text) {
    showPlainText(parent, QMessageBox::Critical, caption, text);
}

int Prompter::choose(QWidget* parent, const QString& caption, const QString& text,
                     const QStringList& choices, int safeChoice) {
    const auto box = MakeMessageBox(parent, QMessageBox::Warning, caption, text);
    // Only the given choices appear as buttons.
    box->setStandardButtons(QMessageBox::NoButton);
    QList<QAbstractButton*> buttons;
    for (const QString& choice : choices) {
        buttons << box->addButton(choice, QMessageBox::ActionRole);
    }
    // An out-of-range safeChoice, such as -1, leaves the box without a default or escape button.
    if (safeChoice >= 0 && safeChoice < buttons.size()) {
        auto* safe = static_cast<QPushButton*>(buttons[safeChoice]);
        box->setDefaultButton(safe);
        box->setEscapeButton(safe);
    }
    box->exec();
    // indexOf maps the clicked button back to its position in choices, and gives -1 when none of
    // them was clicked.
    return static_cast<int>(buttons.indexOf(box->clickedButton()));
}

QString Prompter::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString Prompter::saveFileName(QWidget* parent, const QString& caption, const QString& path,
                               const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, path, filter);
}

void Prompter::endProgram(int exitCode) {
    // exit only asks the event loop to end and returns at once.
    QCoreApplication::exit(exitCode);
}

Prompter& prompter() {
    return *current;
}

void setPrompter(Prompter* replacement) {
    current = replacement ? replacement : &defaultPrompter;
}
