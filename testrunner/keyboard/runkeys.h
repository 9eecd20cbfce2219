#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace testrunner {

// The keyboard of the test runner's window. During a run the keys 1 to 4 (also on the keypad)
// choose the answer in that slot as a click on its radio item does, Enter and Space press Next
// when it is enabled (or another button that has the focus), and Escape does nothing. A key held
// down repeats nothing, so it never skips a question. On the welcome panel Enter presses the
// button that has the focus.
class RunKeys : public QObject {
    Q_OBJECT

  public:
    RunKeys(QWidget* window, QList<QAbstractButton*> choices, QAbstractButton* next,
            QWidget* welcome);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool runKey(const QKeyEvent& key);
    bool welcomeKey(const QKeyEvent& key);

    QWidget* window_;
    QList<QAbstractButton*> choices_;
    QAbstractButton* next_;
    QWidget* welcome_;
};

} // namespace testrunner
