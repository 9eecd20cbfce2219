#include "timeline.h"

#include "runclock.h"
#include "sectionrun.h"
#include "texts.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>

namespace testrunner {

namespace {

// Right of the heading "Otázka 170:", above the question; nothing else ever stands there.
const QRect Place(400, 32, 537, 23);
// How far a line too long for its place may reach to the left: clear of the heading.
constexpr int LeftmostEdge = 160;
const QColor Over(200, 0, 0);

} // namespace

TimeLine::TimeLine(QWidget* window, const TestSession& session, const MonotonicClock& clock)
    : QLabel(window), session_(session), clock_(clock), timer_(new QTimer(this)) {
    setObjectName("TimeLine");
    setGeometry(Place);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextFormat(Qt::PlainText);
    QFont font("Arial");
    font.setPointSize(12);
    setFont(font);
    hide();
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &TimeLine::tick);
}

void TimeLine::follow(bool running) {
    setVisible(running);
    if (!running) {
        timer_->stop();
        return;
    }
    refresh();
    if (!timer_->isActive()) {
        timer_->start();
    }
}

void TimeLine::setNote(std::optional<Text> note) {
    note_ = note;
    refresh();
}

void TimeLine::setSections(const SectionRun* sections) {
    sections_ = sections;
    refresh();
}

void TimeLine::tick() {
    // While a message about the question is open, the question's time has not started yet.
    if (!QApplication::activeModalWidget()) {
        refresh();
    }
}

void TimeLine::refresh() {
    QString line = localized(Text::timeLinePosition)
                       .arg(session_.CurrentIndex + 1)
                       .arg(session_.QuestionCount);
    bool over = false;
    if (sections_ && !sections_->Finished() && session_.Mode == rmTest) {
        line =
            localized(Text::timeLineSection).arg(sections_->Open() + 1).arg(sections_->Sections()) +
            " · " + line;
    }
    if (session_.Mode == rmTest) {
        const bool sectioned = sections_ && !sections_->Finished();
        // A section's time left is what its end leaves of the exam's minutes.
        const TimeLeft left =
            sectioned ? TimeLeftOf(0, UsedTenthsOfSections(session_, clock_.now()) -
                                          sections_->SectionEndTenths(session_.AnswerTimes))
                      : TimeLeftOf(session_.TimeLimitMinutes, UsedTenths(session_, clock_.now()));
        const QString clock = QString::fromStdString(FormatClock(left.seconds));
        over = left.over;
        line += " · " + localized(over ? Text::timeLineOver : Text::timeLineLeft).arg(clock);
        if (note_) {
            line += " · " + localized(*note_);
        }
    }
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText,
                     over ? Over : parentWidget()->palette().color(QPalette::WindowText));
    setPalette(colours);
    setText(line);
    // A sectioned classroom exam's line with its note is longer than the place: it grows left.
    const int needed = fontMetrics().horizontalAdvance(line) + 2 * margin() + 2;
    QRect place = Place;
    place.setLeft(std::max(LeftmostEdge, Place.right() + 1 - std::max(needed, Place.width())));
    setGeometry(place);
}

} // namespace testrunner
