#include "harness.h"
#include "progresswindow.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QGroupBox>
#include <QTest>

namespace {

class Accessibility : public WindowTest {
  protected:
    static QString nameOf(QWidget* widget) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    }
    QString nameOf(const char* control) const { return nameOf(this->control<QWidget>(control)); }
    // What a screen reader reads as the field's content.
    QString spokenText(const char* field) const {
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(control<QWidget>(field));
        QAccessibleTextInterface* textInterface =
            accessible ? accessible->textInterface() : nullptr;
        return textInterface ? textInterface->text(0, textInterface->characterCount()) : QString();
    }

    // Every control the user can see has a name a screen reader can say.
    static void expectAllNamed(QWidget* top, const char* screen) {
        for (QWidget* widget : top->findChildren<QWidget*>()) {
            const bool control =
                qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLabel*>(widget) ||
                qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                qobject_cast<QGroupBox*>(widget);
            const QString name = widget->objectName();
            if (control && widget->isVisibleTo(top) && !name.isEmpty() && !name.startsWith("qt_")) {
                EXPECT_FALSE(nameOf(widget).isEmpty())
                    << screen << ": " << widget->objectName().toStdString();
            }
        }
    }
};

TEST_F(Accessibility, AScreenReaderReadsTheQuestionEachAnswerWithItsNumberFeedbackAndResult) {
    startOn(SimplePackage(pfShortTest, 0, 5, 150));
    expectAllNamed(window.get(), "welcome");
    EXPECT_EQ(nameOf("Memo1"), "Úvodní text");
    EXPECT_EQ(nameOf("Button1"), "Pokračuj testem");

    clickButton("Button1");
    expectAllNamed(window.get(), "question");
    EXPECT_EQ(nameOf("Dotaz1"), "Otázka");
    EXPECT_EQ(spokenText("Dotaz1"), "r0 question");
    const int key = window->package().Form().AnswerKeys[0];
    for (int slot = 0; slot < 4; ++slot) {
        const QByteArray memo = "Memo" + QByteArray::number(slot + 2);
        const QByteArray radio = "RadioItem" + QByteArray::number(slot);
        EXPECT_EQ(nameOf(memo.constData()), QString("Odpověď %1").arg(slot + 1));
        EXPECT_EQ(nameOf(radio.constData()), QString("Odpověď %1").arg(slot + 1));
        EXPECT_EQ(spokenText(memo.constData()), QString("r0 answer %1").arg(key ^ slot));
    }
    EXPECT_EQ(nameOf("TimeLine"), "Otázka 1 z 150 · zbývá 3:00:00");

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
    WriteBytes(dir.file("TEST.DAT"), "Test vykonán dne: 1.12.2026\r\nKapitola 4: 50%\r\n");
    startOn(SimplePackage(0, 0));
    clickButton("ProgressButton");
    auto* progress = window->findChild<ProgressWindow*>();
    ASSERT_TRUE(progress);
    ASSERT_TRUE(QTest::qWaitFor([progress] { return progress->filled(); }, 5000));
    expectAllNamed(progress, "progress");
    EXPECT_EQ(nameOf(progress->findChild<QWidget*>("PracticeLimit")), "Nejvýše otázek");
}

} // namespace
