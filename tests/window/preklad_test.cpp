#include "fixtures.h"
#include "preklad1.h"
#include "recordingprompter.h"
#include "startup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Lines in Windows-1250; WBS (2) has two terms, Construction (4) none.
const std::string Lines =
    "Project;A temporary endeavour.;projekt;3\r\n"
    "Project charter;Authorizes the project.;zakl\xe1\x64\x61\x63\xed listina;1\r\n"
    "Baseline;The approved plan.;sm\xec\x72n\xfd pl\xe1n;1\r\n"
    "Work package;Lowest level of the WBS.;pracovn\xed bal\xedk;2\r\n"
    "Risk;An uncertain event.;riziko;1\r\n";

class PrekladWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        setPrompter(&prompter);
        window = std::make_unique<TForm1>(dictionary);
        window->show();
        QTest::qWait(0);
    }
    void TearDown() override {
        window.reset();
        setPrompter(nullptr);
    }

    template <typename T> T* control(const char* name) const {
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit* edit(const char* name) const { return control<QLineEdit>(name); }
    bool visible(const char* name) const {
        return control<QWidget>(name)->isVisibleTo(window.get());
    }
    QString memoText() const { return control<QPlainTextEdit>("Memo1")->toPlainText(); }

    void type(const QString& text) { QTest::keyClicks(edit("anglicky"), text); }
    void press(Qt::Key key) { QTest::keyClick(edit("anglicky"), key); }
    void click(const char* name) {
        QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton);
    }

    void expectTermState() {
        EXPECT_TRUE(visible("logo"));
        EXPECT_FALSE(visible("Memo1"));
        EXPECT_FALSE(visible("Label3"));
        EXPECT_FALSE(visible("cesky"));
        EXPECT_EQ(memoText(), "");
    }
    void expectTranslation(const QString& definition, const QString& czech) {
        EXPECT_FALSE(visible("logo"));
        EXPECT_TRUE(visible("Memo1"));
        EXPECT_TRUE(visible("Label3"));
        EXPECT_TRUE(visible("cesky"));
        EXPECT_EQ(memoText(), definition);
        EXPECT_EQ(edit("cesky")->text(), czech);
    }

    RecordingPrompter prompter;
    Dictionary dictionary{Lines, "windows-1250", "en_US"};
    std::unique_ptr<TForm1> window;
};

TEST_F(PrekladWindow, StartsWithTheTextBoxOverThePicture) {
    EXPECT_TRUE(visible("Memo1"));
    EXPECT_EQ(memoText(), "Memo1");
    EXPECT_TRUE(visible("Label3"));
    EXPECT_TRUE(visible("cesky"));
    EXPECT_EQ(edit("cesky")->text(), "");
    EXPECT_EQ(edit("nejblizsi")->text(), "");
    EXPECT_FALSE(edit("nejblizsi")->isEnabled());
    EXPECT_EQ(edit("nejblizsi")->palette().color(QPalette::Disabled, QPalette::Base),
              QColor(192, 220, 192));
    EXPECT_EQ(edit("nejblizsi")->palette().color(QPalette::Disabled, QPalette::Text),
              QColor(Qt::black));
    EXPECT_TRUE(control<QRadioButton>("RadioButton1")->isChecked());
    EXPECT_EQ(control<QLabel>("logo")->pixmap().size(), QSize(145, 167));
    EXPECT_EQ(QApplication::focusWidget(), edit("anglicky"));
}

TEST_F(PrekladWindow, EnterAsTheFirstKeyTranslatesTheFirstLine) {
    press(Qt::Key_Return);
    EXPECT_EQ(edit("anglicky")->text(), "");
    EXPECT_EQ(edit("nejblizsi")->text(), "");
    expectTranslation("The approved plan.", "směrný plán");
}

TEST_F(PrekladWindow, TypingShowsTheNearestTermAndTheButtonTranslatesTheTypedText) {
    type("proj");
    EXPECT_EQ(edit("nejblizsi")->text(), "Project charter");
    expectTermState();
    edit("nejblizsi")->setText("something else");
    click("Button2");
    EXPECT_EQ(edit("anglicky")->text(), "proj");
    EXPECT_EQ(edit("nejblizsi")->text(), "something else");
    expectTranslation("Authorizes the project.", "zakládací listina");
}

TEST_F(PrekladWindow, EnterTakesTheNearestTerm) {
    type("project;");
    EXPECT_EQ(edit("nejblizsi")->text(), "Project");
    QTest::keyClick(edit("anglicky"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(edit("anglicky")->text(), "Project");
    expectTranslation("Authorizes the project.", "zakládací listina");
}

TEST_F(PrekladWindow, AnyReleasedKeyHidesTheTranslationButAutoRepeatRefreshesOnce) {
    type("risk");
    click("Button2");
    expectTranslation("An uncertain event.", "riziko");
    QTest::keyRelease(edit("anglicky"), Qt::Key_Shift);
    expectTermState();

    click("Button2");
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a", true);
    QApplication::sendEvent(edit("anglicky"), &repeat);
    EXPECT_TRUE(visible("Memo1"));
}

TEST_F(PrekladWindow, CaretCopiesTheTermAndChangesNothingElse) {
    type("bas");
    click("Button2");
    click("Button1");
    EXPECT_EQ(edit("anglicky")->text(), "Baseline");
    expectTranslation("The approved plan.", "směrný plán");
}

TEST_F(PrekladWindow, ChoosingADocumentShowsItsNearestTerm) {
    click("Button2");
    click("RadioButton2");
    EXPECT_EQ(edit("nejblizsi")->text(), "Project");
    expectTermState();
    type("zzz");
    EXPECT_EQ(edit("nejblizsi")->text(), "Work package");
}

TEST_F(PrekladWindow, ADocumentWithoutLinesReportsTheListIndexError) {
    type("risk");
    click("RadioButton3");
    EXPECT_EQ(prompter.errors(), QStringList{"List index out of bounds (-1)"});
    EXPECT_TRUE(control<QRadioButton>("RadioButton3")->isChecked());
    EXPECT_EQ(edit("nejblizsi")->text(), "Risk");
    expectTermState();
    click("RadioButton1");
    EXPECT_EQ(edit("nejblizsi")->text(), "Risk");
    EXPECT_EQ(prompter.errors().size(), 1);
}

class PrekladStartup : public ::testing::Test {
  protected:
    void SetUp() override { setPrompter(&prompter); }
    void TearDown() override { setPrompter(nullptr); }
    RecordingPrompter prompter;
    TempDir dir;
};

TEST_F(PrekladStartup, AMissingFileOrAFolderShowsTheStartupError) {
    for (const std::string& path : {dir.file("preklad.dll"), dir.path().string()}) {
        prompter.messages.clear();
        EXPECT_FALSE(LoadDictionary(QString::fromStdString(path), DefaultEncoding));
        ASSERT_EQ(prompter.errors().size(), 1);
        EXPECT_EQ(prompter.errors()[0], "Nenalezena knihovna DLL. Program bude ukončen");
        EXPECT_EQ(prompter.messages[0].caption, "chyba");
    }
}

TEST_F(PrekladStartup, AWriteProtectedDictionaryLoads) {
    const std::string path = dir.file("preklad.dll");
    WriteBytes(path, Lines);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    const auto dictionary = LoadDictionary(QString::fromStdString(path), DefaultEncoding);
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(dictionary->AllLinesCount(), 5);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(PrekladStartup, TheArgumentWinsOverTheDefaultName) {
    EXPECT_EQ(DictionaryPath("other.txt"), "other.txt");
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(dir.path().string()));
    WriteBytes(dir.file("preklad.dll"), Lines);
    EXPECT_EQ(DictionaryPath(QString()), "preklad.dll");
    QDir::setCurrent(previous);
}

} // namespace
