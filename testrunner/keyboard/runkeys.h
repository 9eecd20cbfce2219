#pragma once

#include <QHash>
#include <QList>
#include <QObject>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace testrunner {

// The keyboard of the test runner's window. During a run the keys 1 to 4 (also on the keypad)
// choose the answer in that slot as a click on its radio item does, Enter and Space press Next
// when it is enabled (or another button or check box that has the focus; a list with the focus
// opens its line itself), and Escape does nothing. A key held down repeats nothing, so it never
// skips a question or a feedback: only a new press counts, however the system reports the
// repeats. On the welcome panel Enter presses the button that has the focus.
class RunKeys : public QObject {
    Q_OBJECT

  public:
    RunKeys(QWidget* window, QList<QAbstractButton*> choices, QAbstractButton* next,
            QWidget* welcome);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Whether a press of a confirming key repeats one still held. Repeats come flagged, or as a
    // release and a press of one instant, or as presses without releases.
    bool repeated(const QKeyEvent& key);
    void released(const QKeyEvent& key);
    bool runKey(const QKeyEvent& key);
    bool welcomeKey(const QKeyEvent& key);

    QWidget* window_;
    QList<QAbstractButton*> choices_;
    QAbstractButton* next_;
    QWidget* welcome_;
    struct KeyState {
        bool down = false;
        quint64 pressedAt = 0;
        quint64 releasedAt = 0;
    };
    QHash<int, KeyState> keys_;
};

} // namespace testrunner
