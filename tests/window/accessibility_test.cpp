/*
 * Tests that the window's controls give Qt's accessibility layer the names, descriptions, text and
 * visibility states a screen reader needs, on the welcome, question, feedback, summary and review
 * screens and in the progress window. The Accessibility fixture adds helpers that ask QAccessible
 * for a widget's name or its full text, and ScreenReader adds its state and description. Each test
 * moves the window forward with harness calls such as startOn, clickButton and answerAndNext, and
 * checks the controls after each step.
 */
#include "harness.h"
#include "progresswindow.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QGroupBox>
#include <QTest>

namespace {

class Accessibility : public WindowTest {
  protected:
    // Gives an empty string when Qt has no accessible interface for the widget, so such a control
    // counts as unnamed in expectAllNamed.
    static QString nameOf(QWidget* widget) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    }
    QString nameOf(const char* control) const { return nameOf(this->control<QWidget>(control)); }
    // What a screen reader reads as the field's content.
    QString spokenText(const char* field) const {
        // Reads the whole text from 0 to characterCount through the text interface; it is empty
        // when the widget has no interface or no text interface.
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(control<QWidget>(field));
        QAccessibleTextInterface* textInterface =
            accessible ? accessible->textInterface() : nullptr;
        return textInterface ? textInterface->text(0, textInterface->characterCount()) : QString();
    }

    // Every control the user can see has a name a screen reader can say.
    static void expectAllNamed(QWidget* top, const char* screen) {
        // findChildren searches recursively, so widgets inside panels and group boxes are checked
        // as well.
        for (QWidget* widget : top->findChildren<QWidget*>()) {
            // Only buttons, labels, plain and line edits and group boxes count as controls; other
            // widgets are skipped.
            const bool control =
                qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLabel*>(widget) ||
                qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                qobject_cast<QGroupBox*>(widget);
            const QString name = widget->objectName();
            // Skips widgets hidden relative to top, widgets without an object name, and Qt's own
            // children named "qt_…"; a failure prints the screen and the object name.
            if (control && widget->isVisibleTo(top) && !name.isEmpty() && !name.startsWith("qt_")) {
                EXPECT_FALSE(nameOf(widget).isEmpty())
                    << screen << ": " << widget->objectName().toStdString();
            }
        }
    }
};

TEST_F(Accessibility, AScreenReaderReadsTheQuestionEachAnswerWithItsNumberFeedbackAndResult) {
    startOn(SimplePackage(formats::pfShortTest, 0, 5, 150));
    expectAllNamed(window.get(), "welcome");
    EXPECT_EQ(nameOf("Memo1"), "Úvodní text");
    EXPECT_EQ(nameOf("Button1"), "Pokračuj testem");

    clickButton("Button1");
    expectAllNamed(window.get(), "question");
    EXPECT_EQ(nameOf("Dotaz1"), "Otázka");
    EXPECT_EQ(spokenText("Dotaz1"), "r0 question");
    // Slot s is expected to show answer key ^ slot, so with a key of 2 slot 0 reads "r0 answer 2"
    // and slot 2 reads "r0 answer 0".
    const int key = window->package().Form().AnswerKeys[0];
    for (int slot = 0; slot < 4; ++slot) {
        // The answer memos are numbered from Memo2, the radio items from RadioItem0, so both names
        // come from the same slot.
        const QByteArray memo = "Memo" + QByteArray::number(slot + 2);
        const QByteArray radio = "RadioItem" + QByteArray::number(slot);
        EXPECT_EQ(nameOf(memo.constData()), QString("Odpověď %1").arg(slot + 1));
        EXPECT_EQ(nameOf(radio.constData()), QString("Odpověď %1").arg(slot + 1));
        EXPECT_EQ(spokenText(memo.constData()), QString("r0 answer %1").arg(key ^ slot));
    }
    EXPECT_EQ(nameOf("TimeLine"), "Otázka 1 z 150 · zbývá 3:00:00");

    // Every question gets slot 0 except the last, which gets the slot one past its key modulo 4,
    // so at least one answer is wrong and the failure verdict is expected.
    for (int p = 0; p < 150; ++p) {
        answerAndNext(p == 149 ? (window->package().Form().AnswerKeys[p] + 1) % 4 : 0);
    }
    expectAllNamed(window.get(), "summary");
    EXPECT_EQ(nameOf("Dotaz1"), "Výsledek testu");
    EXPECT_EQ(nameOf("Memo2"), "Podíl správných odpovědí");
    EXPECT_EQ(spokenText("Memo2"), text("Memo2"));
    EXPECT_EQ(nameOf("Memo3"), "Spotřebovaný čas");
    // The verdict is said in words, not only by the banner's colour.
    EXPECT_EQ(nameOf("Hura"), "Nesplnil jste kritéria testu");

    // From the summary, "Dalsi" opens the review of the first question.
    clickButton("Dalsi");
    expectAllNamed(window.get(), "review");
    EXPECT_EQ(nameOf("Memo2"), "Správná odpověď");
    EXPECT_EQ(spokenText("Memo2"), "r0 answer 0");
    EXPECT_EQ(nameOf("Memo3"), "Zdůvodnění správné odpovědi");
    EXPECT_EQ(nameOf("Vysvetleni"), "Vysvětlení");
    EXPECT_EQ(spokenText("Vysvetleni"), "r0 explanation");
    EXPECT_EQ(nameOf("Cas"), "Čas odpovědi");
    EXPECT_EQ(spokenText("Cas"), "  1.0 s");
}

// Language 1 gives English names; answering one past the key modulo 4 is always wrong, so the
// memos for the user's wrong answer are shown.
TEST_F(Accessibility, WrongAnswersAreNamedAsTheUsersInEnglishToo) {
    startOn(SimplePackage(0, 1));
    clickButton("Button4");
    answerAndNext((window->package().Form().AnswerKeys[0] + 1) % 4);
    expectAllNamed(window.get(), "feedback");
    EXPECT_EQ(nameOf("Memo4"), "Your answer");
    EXPECT_EQ(nameOf("Memo5"), "Why your answer is wrong");
    EXPECT_EQ(nameOf("LabelSp"), "Yours:");
    EXPECT_TRUE(spokenText("Memo4").startsWith("r0 answer "));
}

TEST_F(Accessibility, TheProgressWindowsControlsAreNamed) {
    // A TEST.DAT with one dated attempt and one chapter score gives the progress window something
    // to fill.
    WriteBytes(dir.file("TEST.DAT"), "Test vykonán dne: 1.12.2026\r\nKapitola 4: 50%\r\n");
    startOn(SimplePackage(0, 0));
    clickButton("ProgressButton");
    auto* progress = window->findChild<ProgressWindow*>();
    ASSERT_TRUE(progress);
    // The progress window fills later, so the test waits up to 5 s before checking names.
    ASSERT_TRUE(QTest::qWaitFor([progress] { return progress->filled(); }, 5000));
    expectAllNamed(progress, "progress");
    EXPECT_EQ(nameOf(progress->findChild<QWidget*>("PracticeLimit")), "Nejvýše otázek");
}

class ScreenReader : public Accessibility {
  protected:
    // Gives the state flags Qt reports for the widget; the invisible flag is what showing tests.
    static QAccessible::State stateOf(QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->state();
    }
    QString describedAs(const char* name) const {
        return QAccessible::queryAccessibleInterface(control<QWidget>(name))
            ->text(QAccessible::Description);
    }
    // The controls assistive technology is told are showing, of those named.
    QStringList showing(const QStringList& names) const {
        QStringList shown;
        for (const QString& name : names) {
            // Names are turned into Latin-1 because control takes a C string. The order of names
            // is kept, so comparisons also check the order.
            if (!stateOf(control<QWidget>(name.toLatin1().constData())).invisible) {
                shown << name;
            }
        }
        return shown;
    }
};

// What lies under the welcome panel or under the summary's banner, and the answer time's
// placeholder, are hidden from assistive technology as from the eye.
TEST_F(ScreenReader, NothingHiddenIsShownToAssistiveTechnology) {
    startOn(SimplePackage(formats::pfShortTest, 0, 5, 150));
    const QStringList runControls = {"Otazka", "Dotaz1", "Memo2",      "Memo3",
                                     "Memo4",  "Memo5",  "Vysvetleni", "Cas",
                                     "Hura",   "Dalsi",  "RadioGroup1"};
    // Before the run starts, every control of the run is hidden from assistive technology.
    EXPECT_EQ(showing(runControls), QStringList{});
    EXPECT_EQ(showing({"Memo1", "Button1", "Button2", "ProgressButton"}),
              (QStringList{"Memo1", "Button1", "Button2", "ProgressButton"}));
    clickButton("Button1");
    EXPECT_EQ(showing(runControls), (QStringList{"Otazka", "Dotaz1", "Memo2", "Memo3", "Memo4",
                                                 "Memo5", "Dalsi", "RadioGroup1"}));
    for (int p = 0; p < 150; ++p) {
        answerAndNext(p == 149 ? (window->package().Form().AnswerKeys[p] + 1) % 4 : 0);
    }
    // On the summary, the explanation and the verdict banner appear, and Otazka, Memo4, Memo5 and
    // the choices are hidden.
    EXPECT_EQ(showing(runControls),
              (QStringList{"Dotaz1", "Memo2", "Memo3", "Vysvetleni", "Hura", "Dalsi"}));
    // Cas still holds its own object name as text here, yet it is not reported as showing.
    EXPECT_EQ(text("Cas"), "Cas");
    clickButton("Dalsi");
    EXPECT_EQ(showing(runControls), (QStringList{"Otazka", "Dotaz1", "Memo2", "Memo3", "Vysvetleni",
                                                 "Cas", "Hura", "Dalsi"}));
}

// A blind candidate's learning run: the choices are grouped under the question and each is
// described by its answer; after an answer the focus is on "Další", described by the verdict,
// and the next question brings the focus back to the choices.
TEST_F(ScreenReader, TheQuestionTheAnswersAndTheVerdictAreThereToBeRead) {
    startOn(SimplePackage(0, 0, 4, 170));
    clickButton("Button4");
    // Checks that the group is named by the question, each choice by its number and described by
    // its answer text, and that focus is on the first choice.
    const auto expectQuestion = [this](int position) {
        const int key = window->package().Form().AnswerKeys[static_cast<std::size_t>(position)];
        const int record = window->package().Form().QuestionNumbers[std::size_t(position)];
        EXPECT_EQ(nameOf("RadioGroup1"), QString("r%1 question").arg(record));
        for (int slot = 0; slot < 4; ++slot) {
            const QByteArray radio = "RadioItem" + QByteArray::number(slot);
            EXPECT_EQ(nameOf(radio.constData()), QString("Odpověď %1").arg(slot + 1));
            EXPECT_EQ(describedAs(radio.constData()),
                      QString("r%1 answer %2").arg(record).arg(key ^ slot));
        }
        EXPECT_EQ(window->focusWidget(), control<QWidget>("RadioItem0"));
    };
    expectQuestion(0);
    const int key = window->package().Form().AnswerKeys[0];
    answerAndNext((key + 1) % 4);
    EXPECT_EQ(window->focusWidget(), button("Dalsi"));
    // A wrong answer's description states the verdict and the right answer's text.
    EXPECT_EQ(describedAs("Dalsi"), "Chybně. Správná odpověď: r0 answer 0");
    clickButton("Dalsi");
    expectQuestion(1);
    // The verdict description is cleared once the next question is shown.
    EXPECT_EQ(describedAs("Dalsi"), "");
    answerAndNext(window->package().Form().AnswerKeys[1]);
    EXPECT_EQ(describedAs("Dalsi"), "Vaše odpověď je správná");
}

TEST_F(ScreenReader, TheSummaryTakesTheFocusWithTheResult) {
    startOn(SimplePackage(formats::pfShortTest, 0, 5, 150));
    clickButton("Button1");
    for (int p = 0; p < 150; ++p) {
        answerAndNext(0);
    }
    EXPECT_EQ(window->focusWidget(), button("Dalsi"));
    // The description joins the verdict, Memo2 and Memo3 with newlines, in that order.
    EXPECT_EQ(describedAs("Dalsi"),
              "Nesplnil jste kritéria testu\n" + text("Memo2") + "\n" + text("Memo3"));
    clickButton("Dalsi");
    EXPECT_EQ(describedAs("Dalsi"), "Správně. Stiskněte Další.");
}

} // namespace
