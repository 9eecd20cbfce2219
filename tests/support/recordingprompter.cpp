/*
 * Records each message instead of showing it and answers each question from a script. Errors,
 * informations and questions are told apart by the error flag and whether the message has buttons.
 */
#include "recordingprompter.h"

#include <stdexcept>

int RecordingPrompter::choose(QWidget*, const QString& caption, const QString& text,
                              const QStringList& choices, int safeChoice) {
    // Recorded before the check, so an unscripted question still appears in `messages` when the
    // throw ends the test.
    record({true, caption, text, choices, safeChoice});
    if (choiceAnswers.isEmpty()) {
        throw std::logic_error("a question the test did not answer: " + text.toStdString());
    }
    return choiceAnswers.takeFirst();
}

QStringList RecordingPrompter::errors() const {
    QStringList list;
    for (const Message& m : messages) {
        // Questions are recorded with the error flag set, so their buttons keep them out of this
        // list.
        if (m.error && m.choices.isEmpty()) {
            list << m.text;
        }
    }
    return list;
}

QStringList RecordingPrompter::informations() const {
    QStringList list;
    for (const Message& m : messages) {
        if (!m.error) {
            list << m.text;
        }
    }
    return list;
}

QStringList RecordingPrompter::questions() const {
    QStringList list;
    for (const Message& m : messages) {
        if (!m.choices.isEmpty()) {
            list << m.text;
        }
    }
    return list;
}
