#pragma once

#include "session.h"
#include "texts.h"

#include <QLabel>

#include <optional>

class QTimer;

namespace testrunner {

// The line with the position and, in a test, the time left of the limit: "Otázka 12 z 170 ·
// zbývá 3:48:07", and after the limit in red "limit překročen o 0:02:13". It renews itself each
// second from the clock that measures the answers, and only shows: the test goes on after the
// limit, whose verdict is the evaluation's.
class SectionRun;

class TimeLine : public QLabel {
    Q_OBJECT

  public:
    TimeLine(QWidget* window, const TestSession& session, const MonotonicClock& clock);

    // Shows the line and renews it each second during a run, hides it otherwise.
    void follow(bool running);
    // Writes the line for the run state and the clock as they are now.
    void refresh();
    // A remark after the time, such as how a continued run counts its time.
    void setNote(std::optional<Text> note);
    // A sectioned test shows its open section and that section's time left; nullptr ends that.
    void setSections(const SectionRun* sections);

  private:
    void tick();

    const TestSession& session_;
    const MonotonicClock& clock_;
    QTimer* timer_;
    std::optional<Text> note_;
    const SectionRun* sections_ = nullptr;
};

} // namespace testrunner
