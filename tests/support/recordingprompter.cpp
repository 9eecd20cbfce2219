#include "recordingprompter.h"

QStringList RecordingPrompter::errors() const {
    QStringList list;
    for (const Message& m : messages) {
        if (m.error) {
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
