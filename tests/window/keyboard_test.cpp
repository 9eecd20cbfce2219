#include "harness.h"
#include "testreport.h"

#include <QApplication>
#include <QStyleOptionButton>
#include <QTest>

#include <filesystem>

namespace {

class Keyboard : public WindowTest {
  protected:
    int key(int position) const {
        return window->package().Form().AnswerKeys[static_cast<std::size_t>(position)];
    }
    bool checked(int slot) const {
        return control<QRadioButton>(QByteArray("RadioItem" + QByteArray::number(slot)).constData())
            ->isChecked();
    }
    // Where the focus goes, step by step, as Tab (or Shift+Tab) is pressed.
    QStringList tabWalk(int steps, int key = Qt::Key_Tab) {
        QStringList walked;
        for (int step = 0; step < steps; ++step) {
            pressKey(key);
            QWidget* focused = window->focusWidget();
            walked << (focused ? focused->objectName() : QString("(none)"));
        }
        return walked;
    }
    // The controls that could take the focus: none may be hidden under another.
    QStringList focusableOutside(QWidget* panel) const {
        QStringList outside;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget->isVisible() && widget->isEnabled() &&
                widget->focusPolicy() != Qt::NoFocus && !panel->isAncestorOf(widget) &&
                widget != panel) {
                outside << widget->objectName();
            }
        }
        return outside;
    }
    // What a press of "Další" could have changed, when it must change nothing.
    void expectNothingStarted(const char* when) {
        EXPECT_EQ(window->session().Mode, rmTest) << when;
        EXPECT_EQ(window->session().CurrentIndex, 0) << when;
        EXPECT_FALSE(window->session().ReportWritten) << when;
        EXPECT_TRUE(visible("Panel1")) << when;
        EXPECT_FALSE(visible("ReviewProgressButton")) << when;
        EXPECT_FALSE(std::filesystem::exists(dir.file("TEST.DAT"))) << when;
        EXPECT_TRUE(prompter.messages.empty()) << when;
    }
};

TEST_F(Keyboard, AWholeTestTakenWithTheKeyboardAlone) {
    startOn(SimplePackage(formats::pfShortTest, 0, 7, 150));
    EXPECT_EQ(window->focusWidget(), button("Button1"));
    pressKey(Qt::Key_Return);
    ASSERT_EQ(window->session().Mode, rmTest);
    EXPECT_FALSE(visible("Panel1"));

    const int digits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};
    for (int p = 0; p < 150; ++p) {
        // Main keys on even positions, the numeric keypad on odd ones; Enter, Return and Space.
        const Qt::KeyboardModifiers pad = p % 2 ? Qt::KeypadModifier : Qt::NoModifier;
        pressKey(digits[(key(p) + (p < 100 ? 0 : 1)) % 4], pad);
        ASSERT_TRUE(button("Dalsi")->isEnabled()) << p;
        const int confirm[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space};
        pressKey(confirm[p % 3], p % 3 == 1 ? Qt::KeypadModifier : Qt::NoModifier);
    }
    EXPECT_EQ(window->session().Mode, rmReview);
    EXPECT_EQ(text("Memo2"), "66% správných odpovědí"); // 100 of 150
    EXPECT_EQ(window->session().GivenAnswers[3], key(3));
    EXPECT_EQ(window->session().GivenAnswers[120], (key(120) + 1) % 4);

    // The review steps on with Enter and Space; digits change no recorded answer.
    pressKey(Qt::Key_Space);
    EXPECT_EQ(text("Otazka"), "Otázka 1:");
    pressKey(Qt::Key_2);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(text("Otazka"), "Otázka 2:");
    EXPECT_EQ(window->session().GivenAnswers[0], key(0));
    EXPECT_EQ(window->session().GivenAnswers[1], key(1));
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(Keyboard, DigitsChooseLikeAClickAndNextOnlyWhenEnabled) {
    startOn(SimplePackage(0, 0, 4, 170));
    clickButton("Button1");
    // Nothing chosen yet: the confirming keys do nothing, and Space checks no item either.
    for (int confirm : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        pressKey(confirm);
    }
    EXPECT_EQ(window->session().CurrentIndex, 0);
    EXPECT_FALSE(button("Dalsi")->isEnabled());
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_FALSE(checked(slot));
    }

    pressKey(Qt::Key_3, Qt::KeypadModifier);
    EXPECT_TRUE(checked(2));
    EXPECT_TRUE(button("Dalsi")->isEnabled());
    pressKey(Qt::Key_4);
    EXPECT_TRUE(checked(3));
    EXPECT_FALSE(checked(2));
    pressKey(Qt::Key_5);
    pressKey(Qt::Key_0);
    pressKey(Qt::Key_1, Qt::ControlModifier);
    EXPECT_TRUE(checked(3));
    pressKey(Qt::Key_Space);
    EXPECT_EQ(window->session().GivenAnswers[0], 3);
    EXPECT_EQ(window->session().CurrentIndex, 1);
    EXPECT_FALSE(button("Dalsi")->isEnabled());
}

TEST_F(Keyboard, AHeldKeySkipsNoQuestion) {
    startOn(SimplePackage(0, 0, 4, 170));
    clickButton("Button1");
    pressKey(Qt::Key_1);
    pressKey(Qt::Key_Return);
    repeatKey(Qt::Key_Return);
    EXPECT_EQ(window->session().CurrentIndex, 1);

    // A choice, then only the repeats of a key held since the question before.
    pressKey(Qt::Key_2);
    repeatKey(Qt::Key_Return);
    repeatKey(Qt::Key_Space);
    EXPECT_EQ(window->session().CurrentIndex, 1);
    repeatKey(Qt::Key_3);
    EXPECT_TRUE(checked(1));
    pressKey(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(window->session().CurrentIndex, 2);
}

TEST_F(Keyboard, LearningFeedbackStepsOnAndEscapeDoesNothing) {
    startOn(SimplePackage(0, 0, 4, 170));
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget(), button("Button4"));
    pressKey(Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(window->session().Mode, rmLearnQuestion);
    pressKey(Qt::Key_Escape);
    pressKey(Qt::Key_4);
    pressKey(Qt::Key_Escape);
    pressKey(Qt::Key_Return);
    ASSERT_EQ(window->session().Mode, rmLearnAnswer);
    pressKey(Qt::Key_1); // no choice in the feedback
    EXPECT_EQ(window->session().GivenAnswers[0], 3);
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(window->session().Mode, rmLearnAnswer);
    pressKey(Qt::Key_Space);
    EXPECT_EQ(window->session().Mode, rmLearnQuestion);
    EXPECT_EQ(window->session().CurrentIndex, 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(prompter.exitCodes.empty());
}

TEST_F(Keyboard, TheWelcomePanelsShortcutsStartTheRuns) {
    struct Case {
        const char* name;
        std::uint8_t language;
        Qt::Key key;
        RunMode mode;
    };
    for (const Case& c : {Case{"Czech test", 0, Qt::Key_T, rmTest},
                          Case{"Czech learning", 0, Qt::Key_V, rmLearnQuestion},
                          Case{"English test", 1, Qt::Key_T, rmTest},
                          Case{"English learning", 1, Qt::Key_L, rmLearnQuestion}}) {
        startOn(SimplePackage(0, c.language));
        activate();
        pressKey(c.key, Qt::AltModifier);
        // A shortcut presses its button visibly, which takes a moment.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !visible("Panel1"); }, 1000)) << c.name;
        EXPECT_EQ(window->session().Mode, c.mode) << c.name;
        EXPECT_FALSE(visible("Panel1")) << c.name;
        window.reset();
    }
    startOn(SimplePackage(0, 0));
    activate();
    pressKey(Qt::Key_U, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !prompter.exitCodes.empty(); }, 1000));
    EXPECT_EQ(prompter.exitCodes, std::vector<int>{0});
}

TEST_F(Keyboard, TheFocusNeverLandsInATextField) {
    startOn(SimplePackage(formats::pfShortTest, 0, 7, 150));
    const auto focusNotInAField = [this](const char* where) {
        for (int step = 0; step < 12; ++step) {
            QWidget* focused = window->focusWidget();
            EXPECT_FALSE(qobject_cast<QPlainTextEdit*>(focused) ||
                         qobject_cast<QLineEdit*>(focused))
                << where << ": " << (focused ? focused->objectName().toStdString() : "");
            pressKey(step % 2 ? Qt::Key_Backtab : Qt::Key_Tab);
        }
    };
    focusNotInAField("welcome");
    clickButton("Button1");
    focusNotInAField("question");
    for (int p = 0; p < 150; ++p) {
        answerAndNext(0);
    }
    focusNotInAField("summary");
    clickButton("Dalsi");
    focusNotInAField("review");
    for (QWidget* field : window->findChildren<QWidget*>()) {
        if (qobject_cast<QPlainTextEdit*>(field) || qobject_cast<QLineEdit*>(field)) {
            EXPECT_TRUE(field->focusPolicy() == Qt::NoFocus || !field->isEnabled())
                << field->objectName().toStdString();
        }
    }
}

// On the welcome panel the focus starts, visibly, on the test's button and walks its buttons
// only: nothing under the panel, "Další" above all, can be reached or pressed.
TEST_F(Keyboard, TheWelcomePanelsButtonsAloneTakeTheFocusInTheirOrder) {
    startOn(SimplePackage(formats::pfShortTest | formats::pfClassExam, 0, 4, 50));
    EXPECT_EQ(window->focusWidget(), button("Button1"));
    QStyleOptionButton look;
    look.initFrom(button("Button1"));
    EXPECT_TRUE(look.state & QStyle::State_KeyboardFocusChange); // the focus is drawn
    EXPECT_EQ(focusableOutside(control<QWidget>("Panel1")), QStringList{});
    EXPECT_EQ(tabWalk(4), (QStringList{"ProgressButton", "Button2", "Button1", "ProgressButton"}));
    EXPECT_EQ(tabWalk(3, Qt::Key_Backtab), (QStringList{"Button1", "Button2", "ProgressButton"}));
}

TEST_F(Keyboard, DalsiDoesNothingBeforeARun) {
    // Within the first second, before the package is read.
    StartOptions options;
    options.packagePath =
        writePackage(SimplePackage(formats::pfShortTest | formats::pfClassExam, 0, 4, 50));
    options.startDelayMs = 60000;
    window = std::make_unique<TForm1>(options, clock);
    window->show();
    QTest::qWait(0);
    EXPECT_EQ(focusableOutside(control<QWidget>("Panel1")), QStringList{});
    button("Dalsi")->click();
    expectNothingStarted("before start-up");
    window.reset();

    startOn(SimplePackage(formats::pfShortTest | formats::pfClassExam, 0, 4, 50));
    button("Dalsi")->click();
    expectNothingStarted("after start-up");
    window.reset();

    start(dir.file("chybi.dat")); // its error box is the one message
    prompter.messages.clear();
    button("Dalsi")->click();
    expectNothingStarted("without a package");
    EXPECT_TRUE(visible("Memo1"));
}

// A 50-question exam answered right throughout, with a press of Space on the welcome panel
// first: every position is counted once.
TEST_F(Keyboard, AnExamStartedByKeysCountsEachPositionOnce) {
    startOn(SimplePackage(formats::pfShortTest | formats::pfClassExam, 0, 50, 50));
    tabWalk(3);
    pressKey(Qt::Key_Space); // on "Pokračuj testem" again, after a round
    ASSERT_EQ(window->session().Mode, rmTest);
    EXPECT_EQ(text("Otazka"), "Otázka 1:");
    for (int p = 0; p < 50; ++p) {
        pressKey(Qt::Key_1 + key(p));
        pressKey(Qt::Key_Return);
    }
    ASSERT_EQ(prompter.informations().size(), 1);
    EXPECT_EQ(ReadResult(dir.file("RESULT.DAT")).percent, 100u);
    const std::string report = ReadBytes(dir.file("TEST.DAT"));
    for (int area = 1; area <= 10; ++area) {
        EXPECT_NE(report.find("Kapitola " + std::string(formats::ReportAreaNames(0)[area - 1]) +
                              ": 100%"),
                  std::string::npos)
            << area;
    }
}

// On the summary the focus is on "Další", and Tab reaches "Průběh výsledků", which Enter and
// Space then press; during a run Tab walks the choices and "Další".
TEST_F(Keyboard, TheSummaryAndTheQuestionsWalkTheirControlsInOrder) {
    startOn(SimplePackage(formats::pfShortTest, 0, 7, 150));
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_2);
    EXPECT_EQ(tabWalk(2), (QStringList{"Dalsi", "RadioItem1"}));
    for (int p = 0; p < 150; ++p) {
        answerAndNext(0);
    }
    EXPECT_EQ(window->focusWidget(), button("Dalsi"));
    EXPECT_EQ(tabWalk(2), (QStringList{"ReviewProgressButton", "Dalsi"}));
    tabWalk(1);
    pressKey(Qt::Key_Space);
    EXPECT_NE(window->findChild<QDialog*>(), nullptr);
    EXPECT_EQ(window->session().CurrentIndex, -1); // the review did not step on
}

} // namespace
