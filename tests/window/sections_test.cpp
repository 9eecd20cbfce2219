#include "attemptfile.h"
#include "harness.h"
#include "reportreader.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTest>

#include <ctime>
#include <filesystem>
#include <map>

namespace {

using std::chrono::minutes;
using std::chrono::seconds;

// Nine questions in three sections of three, 30 minutes, a break of 5 minutes, 60 % to pass.
const formats::SectionedShape Nine{9, 30, 3, 5, 60};

class Sections : public WindowTest {
  protected:
    static constexpr int Records = 6;

    formats::PackageContents package(formats::SectionedShape shape = Nine, std::uint8_t flags = 0,
                                     std::uint8_t language = 0) {
        formats::PackageContents contents =
            SimplePackage(flags, language, Records, shape.positions);
        contents.header.Shape = shape;
        return contents;
    }
    void startSectioned(formats::SectionedShape shape = Nine, std::uint8_t flags = 0,
                        std::uint8_t language = 0) {
        startOn(package(shape, flags, language));
        activate();
        pressKey(Qt::Key_Return); // "Začátek testu" has the focus
        ASSERT_FALSE(visible("Panel1"));
    }

    int key(int position) const {
        return window->package().Form().AnswerKeys[static_cast<std::size_t>(position)];
    }
    int position() const { return window->session().CurrentIndex; }
    void answer(int slot) { pressKey(Qt::Key_1 + slot); }
    void next() {
        clock.advance(seconds(10));
        pressKey(Qt::Key_Return);
    }
    QCheckBox* mark() const { return control<QCheckBox>("MarkForReview"); }
    QListWidget* review() const { return control<QListWidget>("ReviewQuestions"); }
    QStringList reviewLines() const {
        QStringList lines;
        for (int row = 0; row < review()->count(); ++row) {
            lines << review()->item(row)->text();
        }
        return lines;
    }
    QString timeLine() const { return text("TimeLine"); }
    // Ends the open section through its review: the confirmation answered with "end".
    void endSection() {
        prompter.choiceAnswers = {1};
        pressKey(Qt::Key_K, Qt::AltModifier);
    }
    // The first section of three questions answered rightly by keys, and ended.
    void answerTheFirstSectionAndEndIt() {
        activate();
        pressKey(Qt::Key_Return);
        for (int p = 0; p < 3; ++p) {
            answer(key(p));
            next();
        }
        endSection();
    }
    int checkedSlot() const {
        for (int slot = 0; slot < 4; ++slot) {
            const QByteArray name = "RadioItem" + QByteArray::number(slot);
            if (control<QRadioButton>(name.constData())->isChecked()) {
                return slot;
            }
        }
        return -1;
    }
};

TEST_F(Sections, ByKeyboardAQuestionIsMarkedRevisitedChangedAndTheSectionEndedWithGaps) {
    startSectioned();
    EXPECT_TRUE(visible("SectionControls"));
    EXPECT_EQ(text("Otazka"), "Otázka 1:");
    EXPECT_EQ(timeLine(), "Oddíl 1 z 3 · Otázka 1 z 9 · zbývá 0:10:00");
    EXPECT_TRUE(button("Dalsi")->isEnabled()); // an answer is not needed to go on
    EXPECT_FALSE(button("PreviousQuestion")->isEnabled());
    EXPECT_EQ(mark()->text(), "Označit k revizi");

    answer((key(0) + 1) % 4); // wrong at first
    pressKey(Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(mark()->isChecked());
    next();
    EXPECT_EQ(text("Otazka"), "Otázka 2:");
    EXPECT_FALSE(mark()->isChecked());
    EXPECT_EQ(checkedSlot(), -1);

    // Back: the answer and the mark stand as they were left, and the answer can change.
    pressKey(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(position(), 0);
    EXPECT_TRUE(mark()->isChecked());
    EXPECT_EQ(checkedSlot(), (key(0) + 1) % 4);
    answer(key(0));
    next();
    next(); // question 2 stays unanswered
    EXPECT_EQ(position(), 2);
    // The mark by Tab and Space, as a screen reader's user reaches it.
    mark()->setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_Space);
    EXPECT_TRUE(mark()->isChecked());
    answer(key(2));
    next(); // after the section's last question its review comes

    EXPECT_TRUE(visible("SectionReview"));
    EXPECT_FALSE(visible("Dalsi"));
    EXPECT_FALSE(visible("RadioGroup1"));
    EXPECT_FALSE(visible("SectionControls"));
    EXPECT_EQ(text("ReviewTitle"),
              "Přehled oddílu 1 z 3 · nezodpovězeno: 1 · označeno k revizi: 2");
    EXPECT_EQ(reviewLines(),
              (QStringList{"Otázka 1: zodpovězena, označena k revizi", "Otázka 2: nezodpovězena",
                           "Otázka 3: zodpovězena, označena k revizi"}));
    EXPECT_TRUE(review()->hasFocus());
    EXPECT_TRUE(visible("TimeLine")); // the exam's time runs on the review too

    // Enter on a line opens its question.
    review()->setCurrentRow(0);
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(position(), 1);
    EXPECT_TRUE(visible("RadioGroup1"));

    // The confirmation names the gaps and the marks; its safe choice stays in the section.
    prompter.choiceAnswers = {0};
    pressKey(Qt::Key_K, Qt::AltModifier);
    ASSERT_EQ(prompter.messages.size(), 1u);
    const RecordingPrompter::Message& asked = prompter.messages[0];
    EXPECT_EQ(asked.text, "Ukončit oddíl 1 z 3? Po ukončení se k jeho otázkám nelze vrátit.\n\n"
                          "Nezodpovězené otázky (počítají se jako chybné): 2\n"
                          "Označené k revizi: 1, 3");
    EXPECT_EQ(asked.choices, (QStringList{"Zpět do oddílu", "Ukončit oddíl"}));
    EXPECT_EQ(asked.safeChoice, 0);
    EXPECT_EQ(position(), 1);
    EXPECT_TRUE(visible("RadioGroup1"));

    endSection();
    EXPECT_TRUE(visible("BreakScreen"));
    EXPECT_FALSE(visible("TimeLine"));
    for (const char* covered : {"Dalsi", "RadioGroup1", "Dotaz1", "SectionControls"}) {
        EXPECT_FALSE(visible(covered)) << covered;
    }
}

TEST_F(Sections, ABreakCountsDownOutsideTheExamTimeAndClosesTheSectionsBefore) {
    startSectioned();
    clock.advance(minutes(4));
    endSection(); // three questions unanswered, 4 minutes of the exam used
    EXPECT_EQ(text("BreakLeft"), "Přestávka — zbývá 5:00");
    EXPECT_EQ(control<QPushButton>("ContinueAfterBreak")->text(), "Pokračovat");
    clock.advance(seconds(19));
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return text("BreakLeft") == "Přestávka — zbývá 4:41"; }, 2000));
    EXPECT_TRUE(button("ContinueAfterBreak")->hasFocus());

    // Skipped: "Pokračovat" starts the next section at once.
    pressKey(Qt::Key_Return);
    EXPECT_FALSE(visible("BreakScreen"));
    EXPECT_EQ(position(), 3);
    EXPECT_EQ(text("Otazka"), "Otázka 4:");
    // 26 minutes left for two sections; the break took none of them.
    EXPECT_EQ(timeLine(), "Oddíl 2 z 3 · Otázka 4 z 9 · zbývá 0:13:00");
    // The first section cannot be opened again: not back, and not from the review.
    EXPECT_FALSE(button("PreviousQuestion")->isEnabled());
    pressKey(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(position(), 3);
    pressKey(Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(reviewLines(), (QStringList{"Otázka 4: nezodpovězena", "Otázka 5: nezodpovězena",
                                          "Otázka 6: nezodpovězena"}));
    // A click on a line opens its question too.
    QTest::mouseClick(review()->viewport(), Qt::LeftButton, {},
                      review()->visualItemRect(review()->item(1)).center());
    EXPECT_EQ(position(), 4);
    EXPECT_FALSE(visible("SectionReview"));

    // Taken to its end: the last section starts by itself.
    clock.advance(minutes(3));
    endSection();
    EXPECT_TRUE(visible("BreakScreen"));
    clock.advance(minutes(5));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !visible("BreakScreen"); }, 2000));
    EXPECT_EQ(position(), 6);
    EXPECT_EQ(timeLine(), "Oddíl 3 z 3 · Otázka 7 z 9 · zbývá 0:23:00");
}

TEST_F(Sections, TimeOverEndsTheSectionTheExamGoesOnAndAfterTheLastIsEvaluated) {
    startSectioned(formats::SectionedShape{9, 30, 3, 0, 60}); // no break
    answer(key(0));
    clock.advance(minutes(10)); // the section's third of 30 minutes
    ASSERT_TRUE(QTest::qWaitFor([this] { return !prompter.informations().empty(); }, 2000));
    EXPECT_EQ(prompter.informations(),
              QStringList{"Čas oddílu 1 z 3 vypršel: oddíl je ukončen. Nezodpovězené otázky se "
                          "počítají jako chybné."});
    EXPECT_EQ(position(), 3);
    EXPECT_EQ(timeLine(), "Oddíl 2 z 3 · Otázka 4 z 9 · zbývá 0:10:00");

    // A step after the time is over ends the section instead of going on.
    answer(key(3));
    next();
    clock.advance(minutes(10));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(prompter.informations().size(), 2);
    EXPECT_EQ(position(), 6);

    for (int p = 6; p < 9; ++p) {
        answer(key(p));
        next();
    }
    EXPECT_TRUE(visible("SectionReview"));
    clock.advance(minutes(10));
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->session().Mode == rmReview; }, 2000));
    EXPECT_EQ(prompter.informations().size(), 3); // the last section's end
    // 5 of 9 right: 55 %, within the exam's 30 minutes, which the clock never lets it pass.
    EXPECT_EQ(text("Memo2"), "55% správných odpovědí");
    EXPECT_EQ(text("Memo3"), "Spotřebováno     30.0 minut");
    EXPECT_EQ(text("Hura"), "Nesplnil jste kritéria testu");
    EXPECT_FALSE(visible("SectionControls"));
    EXPECT_FALSE(visible("TimeLine"));
}

// The report of a sectioned test counts each position once for its area, an unanswered one as
// wrong, however often it was shown; the progress reader reads it like any other.
TEST_F(Sections, TheReportEqualsAnIndependentCount) {
    startSectioned();
    std::map<int, std::pair<int, int>> expected; // area: right, asked
    for (int section = 0; section < 3; ++section) {
        for (int p = section * 3; p < section * 3 + 3; ++p) {
            const int area = (p % Records) % 10 + 1;
            const bool right = p % 3 != 1;
            ++expected[area].second;
            expected[area].first += right ? 1 : 0;
            if (p != 4) { // position 4 left unanswered, wrong either way
                answer(right ? key(p) : (key(p) + 2) % 4);
            }
            next();
        }
        // Each question shown once more before the section ends.
        for (int p = section * 3 + 2; p > section * 3; --p) {
            pressKey(Qt::Key_Z, Qt::AltModifier);
            pressKey(Qt::Key_Left, Qt::AltModifier);
        }
        pressKey(Qt::Key_H, Qt::AltModifier);
        endSection();
        if (section < 2) {
            pressKey(Qt::Key_Return); // the break skipped
        }
    }
    ASSERT_EQ(window->session().Mode, rmReview);
    EXPECT_EQ(text("Memo2"), "66% správných odpovědí");
    EXPECT_EQ(text("Hura"), "Splnil jste kritéria testu"); // 60 % pass this package

    const ReportHistory history = ReadTestReports(ReadBytes(dir.file("TEST.DAT")));
    ASSERT_EQ(history.attempts.size(), 1u);
    std::vector<int> written, counted;
    for (const AreaScore& area : history.attempts[0].areas) {
        written.push_back(area.percent);
    }
    for (const auto& [area, tally] : expected) {
        counted.push_back(tally.first * 100 / tally.second);
    }
    EXPECT_EQ(written, counted);

    // The review says that position 5 had no answer, and shows the wrong answer given at 2.
    for (int p = 0; p < 5; ++p) {
        pressKey(Qt::Key_Return);
        EXPECT_EQ(position(), p);
        EXPECT_EQ(visible("Memo4"), p == 1 || p == 4) << p;
    }
    EXPECT_EQ(text("Memo4"), "Bez odpovědi: počítá se jako chybná.");
    EXPECT_FALSE(visible("Memo5"));
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(position(), 7);
    EXPECT_TRUE(visible("Memo4"));
    EXPECT_NE(text("Memo4"), "Bez odpovědi: počítá se jako chybná.");
}

// A class exam of today's shape writes the result file as every class exam does: its first 57
// positions, an unanswered one as a wrong answer.
TEST_F(Sections, AClassExamOfTodaysShapeWritesItsFirstPositionsToTheResultFile) {
    startSectioned(formats::SectionedShape{180, 230, 3, 10, 68}, formats::pfClassExam);
    EXPECT_EQ(timeLine(), "Oddíl 1 z 3 · Otázka 1 z 180 · zbývá 1:16:40");
    for (int section = 0; section < 3; ++section) {
        for (int p = section * 60; p < section * 60 + 60; ++p) {
            if (p % 5 != 0) {
                answer(p % 2 == 0 ? key(p) : (key(p) + 1) % 4);
            }
            next();
        }
        endSection();
        if (section < 2) {
            pressKey(Qt::Key_Return);
        }
    }
    ASSERT_EQ(window->session().Mode, rmReview);
    const formats::ResultRecord result = ReadResult(dir.file("RESULT.DAT"));
    int right = 0;
    for (int p = 0; p < 180; ++p) {
        right += (p % 5 != 0 && p % 2 == 0) ? 1 : 0;
    }
    EXPECT_EQ(result.percent, static_cast<std::uint32_t>(right * 100 / 180));
    for (int p = 0; p < formats::RecordedPositions; ++p) {
        EXPECT_EQ(result.Right(p), p % 5 != 0 && p % 2 == 0) << p;
        EXPECT_EQ(result.Key(p), key(p) & 3) << p;
    }
}

TEST_F(Sections, AnEnglishPackageSpeaksEnglish) {
    startSectioned(Nine, 0, 1);
    EXPECT_EQ(mark()->text(), "Mark for review");
    EXPECT_EQ(button("PreviousQuestion")->text(), "Previous");
    EXPECT_EQ(button("OpenSectionReview")->text(), "Section review");
    EXPECT_EQ(button("EndSection")->text(), "End section");
    EXPECT_EQ(timeLine(), "Section 1 of 3 · Question 1 of 9 · 0:10:00 left");
    pressKey(Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(reviewLines().first(), "Question 1: unanswered");
    EXPECT_EQ(review()->accessibleName(), "Questions of the section");
    endSection();
    EXPECT_EQ(text("BreakLeft"), "Break — 5:00 left");
}

// Every control of the question is reached by Tab in its order, and nothing under a section's
// review or its break takes the focus.
TEST_F(Sections, TabReachesTheSectionsControlsInOrder) {
    startSectioned();
    next();
    answer(0); // on the second question, which has one before it
    QStringList order;
    for (int i = 0; i < 6; ++i) {
        pressKey(Qt::Key_Tab);
        order << window->focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{"Dalsi", "MarkForReview", "PreviousQuestion", "OpenSectionReview",
                                  "EndSection", "RadioItem0"}));
    pressKey(Qt::Key_H, Qt::AltModifier);
    order.clear();
    for (int i = 0; i < 3; ++i) {
        pressKey(Qt::Key_Tab);
        order << window->focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{"BackToQuestion", "ReviewEndSection", "ReviewQuestions"}));
    EXPECT_EQ(review()->accessibleName(), "Otázky oddílu");

    endSection();
    for (int i = 0; i < 3; ++i) {
        pressKey(Qt::Key_Tab);
        EXPECT_EQ(window->focusWidget()->objectName(), "ContinueAfterBreak");
    }
    EXPECT_EQ(control<QLabel>("BreakLeft")->accessibleName(), "Přestávka — zbývá 5:00");
}

// A sectioned test stopped as by a kill goes on at the first question of its open section with
// its answers, marks and times; a break in progress is over, and the earlier sections stay closed.
TEST_F(Sections, AStoppedRunGoesOnInItsOpenSection) {
    const std::string path = writePackage(package());
    start(path);
    activate();
    pressKey(Qt::Key_Return);
    answer(key(0));
    next();
    pressKey(Qt::Key_O, Qt::AltModifier); // question 2 marked, unanswered
    next();
    answer((key(2) + 1) % 4);
    endSection();
    ASSERT_TRUE(visible("BreakScreen"));

    window.reset(); // killed during the break
    start(path);
    EXPECT_TRUE(visible("ContinueAttempt"));
    EXPECT_TRUE(
        text("ContinueAttempt").startsWith("Pokračovat v rozpracovaném testu — otázka 4 z 9"))
        << text("ContinueAttempt").toStdString();
    clickButton("ContinueAttempt");
    EXPECT_FALSE(visible("BreakScreen"));
    EXPECT_EQ(position(), 3);
    EXPECT_EQ(text("Otazka"), "Otázka 4:");
    EXPECT_TRUE(visible("SectionControls"));
    EXPECT_FALSE(button("PreviousQuestion")->isEnabled());
    EXPECT_TRUE(timeLine().startsWith("Oddíl 2 z 3 · Otázka 4 z 9 · zbývá 0:14:"));

    activate();
    answer(key(3));
    next();
    pressKey(Qt::Key_O, Qt::AltModifier);
    answer((key(4) + 3) % 4);
    window.reset(); // killed within the section
    start(path);
    clickButton("ContinueAttempt");
    activate();
    EXPECT_EQ(position(), 3);
    EXPECT_EQ(checkedSlot(), key(3));
    EXPECT_FALSE(mark()->isChecked());
    next();
    EXPECT_TRUE(mark()->isChecked());
    EXPECT_EQ(checkedSlot(), (key(4) + 3) % 4);
    answer(key(4)); // changed after the restart
    pressKey(Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(reviewLines(),
              (QStringList{"Otázka 4: zodpovězena", "Otázka 5: zodpovězena, označena k revizi",
                           "Otázka 6: nezodpovězena"}));
    endSection();
    pressKey(Qt::Key_Return); // the break skipped
    for (int p = 6; p < 9; ++p) {
        answer(key(p));
        next();
    }
    endSection();
    ASSERT_EQ(window->session().Mode, rmReview);
    // Right: 1, 4, 5, 7, 8, 9; wrong: 3; unanswered: 2 and 6.
    EXPECT_EQ(text("Memo2"), "66% správných odpovědí");
    EXPECT_FALSE(std::filesystem::exists(dir.file(AttemptFile)));
}

// A classroom exam continued counts the wall clock since its start, but not its breaks.
TEST_F(Sections, AContinuedClassExamSpendsTheMinutesClosedButNotItsBreaks) {
    const std::string path = writePackage(package(Nine, formats::pfClassExam));
    start(path);
    answerTheFirstSectionAndEndIt(); // 30 s of the exam used
    pressKey(Qt::Key_Return);
    ASSERT_EQ(position(), 3);
    window.reset();

    // Started 20 minutes ago, 10 of which were breaks.
    SavedAttempt attempt = *LoadAttempt(dir.file(AttemptFile)).attempt;
    ASSERT_TRUE(attempt.sections);
    attempt.startedAt = std::time(nullptr) - 20 * 60;
    attempt.sections->breakSeconds = 10 * 60;
    StoreAttempt(dir.file(AttemptFile), attempt);
    start(path);
    clickButton("ContinueAttempt");
    EXPECT_EQ(position(), 3);
    EXPECT_TRUE(prompter.informations().empty()); // no time over
    // Section 2 may reach 0:30 + 29:30 / 2 = 15:15 of the exam; 10:00 are used.
    EXPECT_TRUE(timeLine().startsWith("Oddíl 2 z 3 · Otázka 4 z 9 · zbývá 0:05:1"))
        << timeLine().toStdString();
}

// A classroom exam stopped during a break: the break's minutes are no exam time, what passed
// after its end is.
TEST_F(Sections, AClassExamStoppedDuringABreakSpendsNoneOfTheBreak) {
    const std::string path = writePackage(package(Nine, formats::pfClassExam));
    start(path);
    answerTheFirstSectionAndEndIt(); // 30 s of the exam used
    ASSERT_TRUE(visible("BreakScreen"));
    window.reset(); // killed during the break

    // Started 12 minutes ago; the break of 5 minutes began 11:30 ago.
    SavedAttempt attempt = *LoadAttempt(dir.file(AttemptFile)).attempt;
    ASSERT_TRUE(attempt.sections);
    const std::int64_t shift = std::time(nullptr) - 12 * 60 - attempt.startedAt;
    attempt.startedAt += shift;
    attempt.sections->breakStartedAt += shift + 30;
    StoreAttempt(dir.file(AttemptFile), attempt);
    start(path);
    EXPECT_TRUE(text("ContinueAttempt").contains("uplynulo 0:07:0"))
        << text("ContinueAttempt").toStdString();
    clickButton("ContinueAttempt");
    EXPECT_EQ(position(), 3);
    // Section 2 may reach 0:30 + 29:30 / 2 = 15:15 of the exam; 12:00 - 5:00 are used.
    EXPECT_TRUE(timeLine().startsWith("Oddíl 2 z 3 · Otázka 4 z 9 · zbývá 0:08:1"))
        << timeLine().toStdString();
}

// The longest time line, of a continued classroom exam of many sections, is read whole in
// both languages, and stays clear of the heading.
TEST_F(Sections, TheLongestTimeLineFits) {
    for (const std::uint8_t language : {0, 1}) {
        const std::string path = writePackage(package(
            formats::SectionedShape{200, 1440, 100, 0, 68}, formats::pfClassExam, language));
        start(path);
        activate();
        pressKey(Qt::Key_Return);
        endSection();
        endSection();
        window.reset();
        start(path);
        clickButton("ContinueAttempt");
        EXPECT_EQ(position(), 4);
        const QLabel* line = control<QLabel>("TimeLine");
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->contentsRect().width())
            << line->text().toStdString();
        EXPECT_TRUE(window->rect().contains(line->geometry()));
        EXPECT_FALSE(line->geometry().intersects(control<QWidget>("Otazka")->geometry()));
        window.reset();
        std::filesystem::remove(dir.file(AttemptFile));
    }
}

// An answer is stored with the time spent on it: a stop right after it gains no time, marked
// or not.
TEST_F(Sections, AStopAfterAnAnswerKeepsItsTime) {
    const std::string path = writePackage(package());
    start(path);
    activate();
    pressKey(Qt::Key_Return);
    clock.advance(seconds(40));
    answer(key(0));
    clock.advance(seconds(20));
    pressKey(Qt::Key_O, Qt::AltModifier);
    window.reset(); // killed on the question answered
    start(path);
    EXPECT_TRUE(text("ContinueAttempt").endsWith("uplynulo 0:01:00"))
        << text("ContinueAttempt").toStdString();
}

// A package whose stated shape cannot be run says so, not that it is no package at all.
TEST_F(Sections, AShapeThatCannotBeRunIsNamedAsSuch) {
    std::string bytes = formats::EncodePackage(package(), DefaultScrambleKey);
    bytes[formats::ShapeBlockOffset + 7] = 4; // 9 questions in 4 sections
    WriteBytes(dir.file("podoba.dat"), bytes);
    start(dir.file("podoba.dat"));
    EXPECT_EQ(text("StatusLine"), "The package podoba.dat states an exam shape that cannot be "
                                  "run, so no test can start.");
    EXPECT_FALSE(button("Button1")->isEnabled());
    EXPECT_TRUE(prompter.errors().isEmpty());
}

// A classroom exam continued after its minutes have run out by the wall clock is over: the
// time beyond the open section's end goes to the sections after it, which have none left.
TEST_F(Sections, AClassExamContinuedPastItsMinutesGainsNoSection) {
    const std::string path = writePackage(package(Nine, formats::pfClassExam));
    start(path);
    activate();
    pressKey(Qt::Key_Return);
    endSection();
    pressKey(Qt::Key_Return); // the break skipped
    ASSERT_EQ(position(), 3);
    window.reset(); // killed in the second section

    SavedAttempt attempt = *LoadAttempt(dir.file(AttemptFile)).attempt;
    attempt.startedAt = std::time(nullptr) - 40 * 60;
    StoreAttempt(dir.file(AttemptFile), attempt);
    start(path);
    activate();
    clickButton("ContinueAttempt");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !prompter.informations().empty(); }, 2000));
    EXPECT_TRUE(prompter.informations()[0].startsWith("Čas oddílu 2 z 3 vypršel"));
    pressKey(Qt::Key_Return); // the break skipped
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->session().Mode == rmReview; }, 2000));
    EXPECT_EQ(prompter.informations().size(), 3); // the last section's end, and the result file
    // The wall clock's 40 minutes, as a classroom exam without sections continued so late.
    EXPECT_EQ(text("Memo3"), "Spotřebováno     40.0 minut");
}

// A question that cannot be read stops a sectioned run as any other: none of the section's
// controls stays to bring it back.
TEST_F(Sections, AnUnreadableQuestionStopsTheRunWithItsSectionControls) {
    formats::PackageContents contents = package();
    for (formats::DataRecord& record : contents.records) {
        record.Explanation = std::string(5000, 'e'); // every record read from the file
    }
    const std::string path = writePackage(contents);
    start(path);
    activate();
    pressKey(Qt::Key_Return);
    answer(key(0));
    std::filesystem::resize_file(path, 100);
    next();
    ASSERT_EQ(prompter.errors().size(), 1);
    EXPECT_TRUE(prompter.errors()[0].startsWith("Testový balík je poškozen: otázku 2"));
    EXPECT_FALSE(button("Dalsi")->isEnabled());
    for (const char* hidden : {"SectionControls", "SectionReview", "BreakScreen", "RadioGroup1"}) {
        EXPECT_FALSE(visible(hidden)) << hidden;
    }
    pressKey(Qt::Key_H, Qt::AltModifier);
    pressKey(Qt::Key_K, Qt::AltModifier);
    EXPECT_FALSE(visible("SectionReview"));
    EXPECT_TRUE(prompter.questions().empty());
}

} // namespace
