#pragma once

#include "prompter.h"

#include <QStringList>

#include <functional>
#include <ostream>
#include <vector>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Records what the program would show or do instead of blocking the test.
class RecordingPrompter : public Prompter {
  public:
    struct Message {
        bool error;
        QString caption;
        QString text;
        QStringList choices; // a question's buttons; empty for a message
        int safeChoice = -1; // the one a question takes on Enter
    };

    void information(QWidget*, const QString& caption, const QString& text) override {
        record({false, caption, text, {}});
    }
    void error(QWidget*, const QString& caption, const QString& text) override {
        record({true, caption, text, {}});
    }
    // A question takes the next of `choiceAnswers`; one nobody scripted is a fault of the test.
    int choose(QWidget*, const QString& caption, const QString& text, const QStringList& choices,
               int safeChoice) override;
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override {
        ++fileDialogs;
        return fileDialogAnswer;
    }
    QString saveFileName(QWidget*, const QString&, const QString& path, const QString&) override {
        saveDialogPaths << path;
        return saveDialogAnswers.empty() ? QString() : saveDialogAnswers.takeFirst();
    }
    void endProgram(int exitCode) override { exitCodes.push_back(exitCode); }

    QStringList errors() const;
    QStringList informations() const;
    QStringList questions() const;

    std::vector<Message> messages;
    // Runs while a message would be on screen, to look at what the window shows under it.
    std::function<void(const Message&)> whileShown;
    std::vector<int> exitCodes;
    QString fileDialogAnswer;
    int fileDialogs = 0;
    QList<int> choiceAnswers;
    QStringList saveDialogAnswers; // an empty answer cancels
    QStringList saveDialogPaths;   // where each save dialog was opened

  private:
    void record(const Message& message) {
        messages.push_back(message);
        if (whileShown) {
            whileShown(message);
        }
    }
};
