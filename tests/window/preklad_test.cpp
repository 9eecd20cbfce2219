/*
 * Tests the dictionary window TForm1: it looks up the nearest term while text is typed, shows a
 * definition and its translation, chooses a document with radio buttons, switches direction
 * between English and Czech, offers suggestions after a pause in typing and searches in a dialog.
 * It also tests how the window answers after the dictionary file is rewritten in place.
 * PrekladWindow builds a Dictionary from the Lines text in Windows-1250 and shows a window on it.
 * Its helpers find controls by object name, type into the "anglicky" input and check two states:
 * the term state, where the logo shows, and the translation state, with Memo1, Label3 and cesky.
 * Tests that need a file or an index folder load through Dictionary::Load or Open and wait until
 * the direction box is enabled. PrekladStartup checks LoadDictionary's error messages and how the
 * dictionary path is chosen; in both fixtures a RecordingPrompter catches every message box.
 */
#include "fixtures.h"
#include "interfacelanguage.h"
#include "preklad1.h"
#include "recordingprompter.h"
#include "startup.h"
#include "suggestions.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace preklad;

namespace {

// Lines in Windows-1250; WBS (2) has two terms, Construction (4) none.
const std::string Lines =
    "Project;A temporary endeavour.;projekt;3\r\n"
    "Project charter;Authorizes the project.;zakl\xe1\x64\x61\x63\xed listina;1\r\n"
    "Baseline;The approved plan.;sm\xec\x72n\xfd pl\xe1n;1\r\n"
    "Work package;Lowest level of the WBS.;pracovn\xed bal\xedk;2\r\n"
    "Risk;An uncertain event.;riziko;1\r\n";

// Every test starts with a window on Lines, and each message box goes to the recording prompter
// instead of the screen.
class PrekladWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before any window exists, so a message raised while the window is built is recorded
        // too.
        setPrompter(&prompter);
        open(Lines);
    }
    void open(const std::string& lines) {
        // The old window goes first, because it holds a reference to the dictionary that is
        // replaced next.
        window.reset();
        dictionary = std::make_unique<Dictionary>(lines, "windows-1250", "en_US");
        window = std::make_unique<TForm1>(*dictionary);
        window->show();
        // Processes pending events so the shown window and its focus have settled before the test
        // checks them.
        QTest::qWait(0);
    }
    void TearDown() override {
        // Window first, prompter last: the reverse of SetUp.
        window.reset();
        setPrompter(nullptr);
    }

    template <typename T> T* control(const char* name) const {
        T* widget = window->findChild<T*>(name);
        // A missing control is reported with its name, so a failure points at the object name
        // looked up.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit* edit(const char* name) const { return control<QLineEdit>(name); }
    bool visible(const char* name) const {
        // Checked relative to the window, so a hidden parent counts and the state of the offscreen
        // screen does not.
        return control<QWidget>(name)->isVisibleTo(window.get());
    }
    QString memoText() const { return control<QPlainTextEdit>("Memo1")->toPlainText(); }
    // What a screen reader says a control is.
    QString nameOf(const char* name) const {
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(control<QWidget>(name));
        // Where no accessible interface exists, the name is empty.
        return accessible ? accessible->text(QAccessible::Name) : QString();
    }
    // Shows a window on a dictionary that may still have to be prepared.
    void showOn(Dictionary opened) {
        window.reset();
        dictionary = std::make_unique<Dictionary>(std::move(opened));
        window = std::make_unique<TForm1>(*dictionary);
        window->show();
    }

    void type(const QString& text) { QTest::keyClicks(edit("anglicky"), text); }
    void press(Qt::Key key) { QTest::keyClick(edit("anglicky"), key); }
    void click(const char* name) {
        QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton);
    }

    // Slow work waits for the dictionary: a direction sorted for the first time.
    void waitForTheDictionary() {
        // The direction box is enabled only once the dictionary is ready, so it serves as the
        // signal to wait for.
        EXPECT_TRUE(QTest::qWaitFor([this] { return control<QWidget>("smer")->isEnabled(); }));
    }
    // Suggestions come after a pause in typing.
    bool suggestionsShown() {
        // Waits up to 2000 ms and returns false if the row never shows; tests also use that false
        // result to prove suggestions stay away.
        return QTest::qWaitFor([this] { return visible("navrhy"); }, 2000);
    }

    // Term state: the logo shows, the translation controls are hidden and the memo is emptied.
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
    std::unique_ptr<Dictionary> dictionary;
    std::unique_ptr<TForm1> window;
};

TEST_F(PrekladWindow, StartsWithTheTextBoxOverThePicture) {
    EXPECT_TRUE(visible("Memo1"));
    // Before any look-up, Memo1 still holds its design-time text.
    EXPECT_EQ(memoText(), "Memo1");
    EXPECT_TRUE(visible("Label3"));
    EXPECT_TRUE(visible("cesky"));
    EXPECT_EQ(edit("cesky")->text(), "");
    EXPECT_EQ(edit("nejblizsi")->text(), "");
    EXPECT_FALSE(edit("nejblizsi")->isEnabled());
    // The disabled nearest field keeps a custom base colour and black text, so it remains
    // readable.
    EXPECT_EQ(edit("nejblizsi")->palette().color(QPalette::Disabled, QPalette::Base),
              QColor(192, 220, 192));
    EXPECT_EQ(edit("nejblizsi")->palette().color(QPalette::Disabled, QPalette::Text),
              QColor(Qt::black));
    EXPECT_TRUE(control<QRadioButton>("RadioButton1")->isChecked());
    EXPECT_EQ(control<QLabel>("logo")->pixmap().size(), QSize(145, 167));
    EXPECT_EQ(QApplication::focusWidget(), edit("anglicky"));
    // 23 pixels at 96 dots per inch.
    EXPECT_EQ(control<QLabel>("Label4")->font().pointSize(), 17);
    EXPECT_TRUE(control<QLabel>("Label4")->font().bold());
    EXPECT_EQ(window->windowTitle(), "Form1");
    // The offscreen screen (800 x 600) has room for the window where it was designed to stand.
    EXPECT_EQ(window->pos(), QPoint(234, 128));
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        // Every label uses plain text, so markup from the dictionary is never rendered, as the
        // markup test relies on.
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    }
}

TEST_F(PrekladWindow, EnterAsTheFirstKeyTranslatesTheFirstLine) {
    // In sorted order Baseline is the first line, so Enter on empty text translates it while the
    // input and the nearest field stay empty.
    press(Qt::Key_Return);
    EXPECT_EQ(edit("anglicky")->text(), "");
    EXPECT_EQ(edit("nejblizsi")->text(), "");
    expectTranslation("The approved plan.", "směrný plán");
}

TEST_F(PrekladWindow, TypingShowsTheNearestTermAndTheButtonTranslatesTheTypedText) {
    type("proj");
    EXPECT_EQ(edit("nejblizsi")->text(), "Project charter");
    expectTermState();
    // Overwriting the nearest field shows that Button2 looks up the typed text, not this field.
    edit("nejblizsi")->setText("something else");
    click("Button2");
    EXPECT_EQ(edit("anglicky")->text(), "proj");
    EXPECT_EQ(edit("nejblizsi")->text(), "something else");
    expectTranslation("Authorizes the project.", "zakládací listina");
}

TEST_F(PrekladWindow, EnterTakesTheNearestTerm) {
    // Enter replaces the input with the nearest term and translates; the definition shown is that
    // of Project charter.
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
    // The release of Shift alone already returns the window to the term state.
    press(Qt::Key_Shift);
    expectTermState();

    click("Button2");
    QTest::keyPress(edit("anglicky"), Qt::Key_A);
    // A release marked as auto-repeat leaves the translation visible; only the final real release
    // hides it.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a", true);
    QApplication::sendEvent(edit("anglicky"), &repeat);
    EXPECT_TRUE(visible("Memo1"));
    QTest::keyRelease(edit("anglicky"), Qt::Key_A);
    expectTermState();
}

// The Enter or Esc that closes a message box is pressed in the box and released in the input.
TEST_F(PrekladWindow, AReleaseWhosePressWentElsewhereIsIgnored) {
    type("risk");
    click("Button2");
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_A}) {
        // Pressed in Button2 and released in the input, like the key that closes a message box.
        QTest::keyPress(control<QPushButton>("Button2"), key);
        QTest::keyRelease(edit("anglicky"), key);
        EXPECT_EQ(edit("anglicky")->text(), "risk") << key;
        expectTranslation("An uncertain event.", "riziko");
    }
    // A press before the input lost the focus does not count either.
    edit("anglicky")->setFocus();
    QTest::keyPress(edit("anglicky"), Qt::Key_Return);
    // Moving the focus away and back between press and release also discards the press.
    edit("cesky")->setFocus();
    edit("anglicky")->setFocus();
    QTest::keyRelease(edit("anglicky"), Qt::Key_Return);
    EXPECT_EQ(edit("anglicky")->text(), "risk");
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(PrekladWindow, CaretCopiesTheTermAndChangesNothingElse) {
    type("bas");
    click("Button2");
    // Button1 copies the nearest term into the input and leaves the translation untouched.
    click("Button1");
    EXPECT_EQ(edit("anglicky")->text(), "Baseline");
    expectTranslation("The approved plan.", "směrný plán");
}

TEST_F(PrekladWindow, ChoosingADocumentShowsItsNearestTerm) {
    click("Button2");
    // Choosing a document leaves the translation for the term state and shows that document's
    // nearest term for the empty text.
    click("RadioButton2");
    EXPECT_EQ(edit("nejblizsi")->text(), "Project");
    expectTermState();
    type("zzz");
    // "zzz" sorts after every term, and the term shown is Work package.
    EXPECT_EQ(edit("nejblizsi")->text(), "Work package");
}

TEST_F(PrekladWindow, ADocumentWithoutLinesReportsTheListIndexError) {
    type("risk");
    // RadioButton3's document has no lines, so its look-up fails.
    click("RadioButton3");
    // In the sources' Czech; the English catalogue words it "List index out of bounds (-1)".
    EXPECT_EQ(prompter.errors(), QStringList{"Index seznamu mimo rozsah (-1)"});
    EXPECT_TRUE(control<QRadioButton>("RadioButton3")->isChecked());
    // The nearest term remains the one from the previous document.
    EXPECT_EQ(edit("nejblizsi")->text(), "Risk");
    expectTermState();
    click("RadioButton1");
    EXPECT_EQ(edit("nejblizsi")->text(), "Risk");
    // Going back to RadioButton1 raises no further error.
    EXPECT_EQ(prompter.errors().size(), 1);
}

TEST_F(PrekladWindow, ArrowKeysStillSelectAfterTheListIndexError) {
    // The error is shown at the handler's entry; unwinding through the radio button's own code
    // would leave two buttons checked and the arrow keys moving only the focus.
    click("RadioButton3");
    ASSERT_EQ(prompter.errors().size(), 1);
    auto* construction = control<QRadioButton>("RadioButton3");
    construction->setFocus();
    // Down from RadioButton3 must move both the check and the focus to RadioButton4, showing that
    // the group stayed exclusive after the error.
    QTest::keyClick(construction, Qt::Key_Down);
    auto* evm = control<QRadioButton>("RadioButton4");
    EXPECT_TRUE(evm->isChecked());
    EXPECT_FALSE(construction->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), evm);
    int checked = 0;
    for (auto* button : window->findChildren<QRadioButton*>()) {
        checked += button->isChecked();
    }
    EXPECT_EQ(checked, 1);
}

TEST_F(PrekladWindow, MarkupInTheDictionaryIsShownAsItStands) {
    // A term, definition and translation full of markup, including an image source and a font
    // size, which must be shown exactly as written.
    const std::string term = "<b>Bold</b> <img src=\"/dev/zero\">";
    const std::string definition = "<a href=\"http://example.org\">link</a> <font size=9>x</font>";
    const std::string czech = "<i>kurz\xedva</i>";
    open(term + ";" + definition + ";" + czech + ";1\r\n");
    // With only one line in the dictionary, any typed text has that line as its nearest term.
    type("<");
    EXPECT_EQ(edit("nejblizsi")->text().toStdString(), term);
    press(Qt::Key_Return);
    EXPECT_EQ(memoText().toStdString(), definition);
    EXPECT_EQ(edit("cesky")->text(), "<i>kurzíva</i>");
}

TEST_F(PrekladWindow, AnUnbrokenDefinitionWrapsAndAHugeOneIsCut) {
    open("Long;" + std::string(1000, 'x') + ";dlouhy;1\r\nHuge;" + std::string(1 << 20, 'y') +
         ";obrovsky;1\r\n");
    type("long");
    click("Button2");
    // The 1000 characters contain no space, yet the memo must still break them over more than one
    // line.
    EXPECT_EQ(memoText(), QString(1000, 'x'));
    const QTextBlock block = control<QPlainTextEdit>("Memo1")->document()->firstBlock();
    EXPECT_GT(block.layout()->lineCount(), 1);

    // Four backspaces erase "long" before "huge" is typed.
    type("\b\b\b\bhuge");
    click("Button2");
    // A definition of 1 MiB is cut to 4096 characters followed by " …"; the translation itself is
    // not cut.
    EXPECT_EQ(memoText(), QString(4096, 'y') + " …");
    EXPECT_EQ(edit("cesky")->text(), "obrovsky");
}

// The controls added below the specified ones overlap none of them and stay inside the window.
TEST_F(PrekladWindow, NewControlsUseOnlyTheFreeStripBelowTheSpecifiedOnes) {
    const QStringList specified = {"Label4", "Label1",    "anglicky", "Button2",
                                   "Label2", "nejblizsi", "Button1",  "Memo1",
                                   "logo",   "GroupBox1", "Label3",   "cesky"};
    for (const char* added : {"Label5", "smer", "hledat", "navrhy"}) {
        const QRect area = control<QWidget>(added)->geometry();
        // Every added control starts at a y of 410 or more, within the window.
        EXPECT_GE(area.top(), 410) << added;
        EXPECT_TRUE(window->rect().contains(area)) << added;
        for (const QString& name : specified) {
            EXPECT_FALSE(area.intersects(control<QWidget>(name.toUtf8())->geometry()))
                << added << " " << name.toStdString();
        }
    }
    EXPECT_FALSE(visible("navrhy"));
    // The direction starts at index 0, English.
    EXPECT_EQ(control<QComboBox>("smer")->currentIndex(), 0);
}

TEST_F(PrekladWindow, TheSwitchByKeyboardLooksUpCzechTermsAndBack) {
    // Alt+S moves the focus to the direction box.
    QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
    auto* direction = control<QComboBox>("smer");
    ASSERT_EQ(QApplication::focusWidget(), direction);
    // Down selects Czech; that order is sorted the first time it is used, so the test waits.
    QTest::keyClick(direction, Qt::Key_Down);
    waitForTheDictionary();
    EXPECT_EQ(control<QLabel>("Label1")->text(), "Česky");
    EXPECT_EQ(control<QLabel>("Label3")->text(), "Anglicky");
    // The first Czech term of PMBOK for the empty text, in the term state.
    EXPECT_EQ(edit("nejblizsi")->text(), "projekt");
    expectTermState();
    edit("anglicky")->setFocus();
    // Upper-case "RIZ" still finds "riziko".
    type("RIZ");
    EXPECT_EQ(edit("nejblizsi")->text(), "riziko");
    press(Qt::Key_Return);
    EXPECT_EQ(edit("anglicky")->text(), "riziko");
    // In the Czech direction the memo shows the same definition, and the cesky field holds the
    // English term.
    expectTranslation("An uncertain event.", "Risk");

    QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
    // No wait on the way back: the English order has been ready since the window opened.
    QTest::keyClick(direction, Qt::Key_Up);
    EXPECT_EQ(control<QLabel>("Label1")->text(), "Anglicky");
    EXPECT_EQ(control<QLabel>("Label3")->text(), "Česky");
    // Switching back carries the counterpart of riziko, Risk, into the nearest field.
    EXPECT_EQ(edit("nejblizsi")->text(), "Risk");
    expectTermState();
}

TEST_F(PrekladWindow, ADictionaryOpenedForCzechShowsItsDirection) {
    window.reset();
    // The direction is set on the dictionary before the window exists, and the window takes its
    // starting index and labels from it.
    dictionary->SetDirection(Direction::Czech);
    window = std::make_unique<TForm1>(*dictionary);
    window->show();
    EXPECT_EQ(control<QComboBox>("smer")->currentIndex(), 1);
    EXPECT_EQ(control<QLabel>("Label1")->text(), "Česky");
    type("smer");
    EXPECT_EQ(edit("nejblizsi")->text(), "směrný plán");
}

TEST_F(PrekladWindow, SuggestionsAppearOnlyWhileNoTermBeginsWithTheText) {
    // No term begins with the misspelling, so suggestions follow after the pause.
    type("projetc");
    // The nearest term is still shown as ever.
    EXPECT_EQ(edit("nejblizsi")->text(), "Risk");
    ASSERT_TRUE(suggestionsShown());
    EXPECT_EQ(control<QPushButton>("navrh1")->text(), "Project");
    EXPECT_EQ(control<QPushButton>("navrh2")->text(), "Project charter");
    // Only two suggestions, so the third button stays hidden.
    EXPECT_FALSE(visible("navrh3"));
    // Choosing a suggestion fills the input and the nearest field, translates, and hides the row.
    click("navrh2");
    EXPECT_EQ(edit("anglicky")->text(), "Project charter");
    EXPECT_EQ(edit("nejblizsi")->text(), "Project charter");
    expectTranslation("Authorizes the project.", "zakládací listina");
    EXPECT_FALSE(visible("navrhy"));

    type("x");
    EXPECT_TRUE(suggestionsShown());
    // Backspace hides the suggestions at once; only showing them waits for a pause.
    press(Qt::Key_Backspace);
    EXPECT_FALSE(visible("navrhy"));
    edit("anglicky")->clear();
    type("proj");
    // Terms begin with "proj", so no suggestions appear even after the full wait.
    EXPECT_FALSE(suggestionsShown());
    EXPECT_EQ(edit("nejblizsi")->text(), "Project charter");
}

TEST_F(PrekladWindow, TheSearchListsTheDocumentsMatchesAndShowsTheOneChosen) {
    click("RadioButton2");
    int listed = -1;
    QString first;
    // The dialog is modal and click() blocks until it closes, so the test drives it from a zero
    // timer that fires inside the dialog's event loop.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        // The words match "Lowest level of the WBS." although their case differs.
        QTest::keyClicks(dialog->findChild<QLineEdit*>("slova"), "LOWEST wbs");
        QTest::keyClick(dialog->findChild<QLineEdit*>("slova"), Qt::Key_Return);
        auto* found = dialog->findChild<QTreeWidget*>("nalezene");
        // The search runs beside the dialog.
        EXPECT_TRUE(QTest::qWaitFor([found] { return found->topLevelItemCount() > 0; }));
        listed = found->topLevelItemCount();
        // Column 1 of a result holds the Czech term and column 0 the English one.
        first = found->topLevelItem(0)->text(1);
        found->setFocus();
        // Enter on the list takes the chosen entry and closes the dialog, so click() returns.
        QTest::keyClick(found, Qt::Key_Return);
    });
    click("hledat");
    // The search covers the document of RadioButton2 and finds one match.
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(first, "pracovní balík");
    EXPECT_EQ(edit("anglicky")->text(), "Work package");
    EXPECT_EQ(edit("nejblizsi")->text(), "Work package");
    expectTranslation("Lowest level of the WBS.", "pracovní balík");

    // The words are kept; closing the search changes nothing.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        // The dialog keeps the last words between openings.
        EXPECT_EQ(dialog->findChild<QLineEdit*>("slova")->text(), "LOWEST wbs");
        dialog->findChild<QPushButton*>("zavrit")->click();
    });
    click("hledat");
    expectTranslation("Lowest level of the WBS.", "pracovní balík");
    EXPECT_TRUE(prompter.messages.empty());
}

// The dictionary file rewritten in place (the same inode) while the window is open on its index:
// the window answers from the new text, read again whole, never from the new bytes at the old
// text's places.
TEST_F(PrekladWindow, ADictionaryRewrittenUnderTheOpenWindowIsAnsweredFromWhole) {
    TempDir files;
    TempDir cache;
    const std::string path = files.file("slovnik.dll");
    // The first Load's result is thrown away; the second opens with the index folder already
    // filled by the first.
    WriteBytes(path, Lines);
    LoadOptions options;
    options.locale = "en_US";
    options.indexFolder = cache.path().string();
    Dictionary::Load(path, options);
    showOn(Dictionary::Load(path, options));
    type("risk");
    EXPECT_EQ(edit("nejblizsi")->text(), "Risk");

    const std::string rewritten = "Work baseline 506110;The work as approved.;z\xe1kladn\xed "
                                  "pl\xe1n pr\xe1\x63\xed;1\r\n"
                                  "Plan b;A second plan.;pl\xe1n b;1\r\n"
                                  "Activity;A piece of work.;\xe8innost;1\r\n";
    // Truncated and rewritten through the same path, so the file keeps its inode, unlike a new
    // file moved into place.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << rewritten;
    // A dictionary built in memory from the new text gives the expected answers.
    const Dictionary expected(rewritten, "windows-1250", "en_US");
    // The first key after the rewrite finds it out: the file is read again beside the window,
    // which says so while typing goes on and the buttons wait, as at the first start.
    press(Qt::Key_S);
    EXPECT_TRUE(visible("stav"));
    EXPECT_EQ(control<QLabel>("stav")->text(), "Slovník se změnil, čtu ho znovu…");
    EXPECT_FALSE(control<QWidget>("Button2")->isEnabled());
    EXPECT_EQ(window->focusWidget(), edit("anglicky"));
    waitForTheDictionary();
    // The input now holds "risks", after the S pressed above.
    EXPECT_EQ(edit("nejblizsi")->text().toStdString(), expected.NearestLine("risks").English);
    EXPECT_FALSE(visible("stav"));
    // Each text is cleared and typed anew, then the nearest term, definition and translation are
    // compared with the reference.
    for (const char* typed : {"plan b", "risk", "a", "zzz"}) {
        edit("anglicky")->clear();
        type(typed);
        const TLine line = expected.NearestLine(typed);
        EXPECT_EQ(edit("nejblizsi")->text().toStdString(), line.English) << typed;
        click("Button2");
        EXPECT_EQ(memoText().toStdString(), line.Definition) << typed;
        EXPECT_EQ(edit("cesky")->text().toStdString(), line.Czech) << typed;
    }
    EXPECT_TRUE(prompter.messages.empty());
}

// A term chosen from the suggestions or the search after the file was rewritten in place: the
// lists were made from the old text, whose positions mean other terms in the new one. The window
// shows the term chosen, from the new text, or, when the new text has it no more, leaves it
// typed with its nearest term; never another term.
TEST_F(PrekladWindow, ATermChosenFromAListMadeBeforeARewriteIsTheTermShown) {
    TempDir files;
    TempDir cache;
    const std::string path = files.file("slovnik.dll");
    LoadOptions options;
    options.locale = "en_US";
    options.indexFolder = cache.path().string();
    // "Risk" moves from the fourth place to the fifth, or is gone.
    const std::string moved = "Activity;A piece of work.;\xe8innost;1\r\n"
                              "Agile;Adaptive.;agiln\xed;1\r\n"
                              "Analysis;A study.;anal\xfdza;1\r\n"
                              "Risk;A rewritten risk.;riziko znovu;1\r\n"
                              "Baseline;The approved plan.;sm\xec\x72n\xfd pl\xe1n;1\r\n";
    const std::string gone = "Activity;A piece of work.;\xe8innost;1\r\n"
                             "Agile;Adaptive.;agiln\xed;1\r\n"
                             "Analysis;A study.;anal\xfdza;1\r\n"
                             "Baseline;The approved plan.;sm\xec\x72n\xfd pl\xe1n;1\r\n"
                             "Rollout;The release.;nasazen\xed;1\r\n";
    const auto rewrite = [&path](const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    };
    // Each round restores Lines, opens on a filled index and clears earlier messages.
    const auto openOnTheIndex = [&] {
        WriteBytes(path, Lines);
        Dictionary::Load(path, options);
        showOn(Dictionary::Load(path, options));
        prompter.messages.clear();
    };
    const auto chooseSuggested = [&](const std::string& text) {
        // "rsik" begins no term, so Risk is offered first.
        type("rsik");
        ASSERT_TRUE(suggestionsShown());
        ASSERT_EQ(control<QPushButton>("navrh1")->text(), "Risk");
        // The file is rewritten after the list was made but before the choice, so the list still
        // refers to the old text.
        rewrite(text);
        click("navrh1");
        waitForTheDictionary();
    };
    const auto chooseSearched = [&](const std::string& text) {
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            QTest::keyClicks(dialog->findChild<QLineEdit*>("slova"), "uncertain");
            QTest::keyClick(dialog->findChild<QLineEdit*>("slova"), Qt::Key_Return);
            auto* found = dialog->findChild<QTreeWidget*>("nalezene");
            EXPECT_TRUE(QTest::qWaitFor([found] { return found->topLevelItemCount() > 0; }));
            EXPECT_EQ(found->topLevelItem(0)->text(0), "Risk");
            rewrite(text);
            found->setFocus();
            QTest::keyClick(found, Qt::Key_Return);
        });
        click("hledat");
        waitForTheDictionary();
    };
    // Both scenarios run through each way of choosing a term.
    for (const auto& [via, choose] :
         {std::pair<const char*, std::function<void(const std::string&)>>{"suggestions",
                                                                          chooseSuggested},
          {"search", chooseSearched}}) {
        openOnTheIndex();
        choose(moved);
        EXPECT_EQ(edit("anglicky")->text(), "Risk") << via;
        EXPECT_EQ(edit("nejblizsi")->text(), "Risk") << via;
        expectTranslation("A rewritten risk.", "riziko znovu");

        openOnTheIndex();
        choose(gone);
        EXPECT_EQ(edit("anglicky")->text(), "Risk") << via;
        // In the new text, "Rollout" is the next term after "Risk" in sorted order, so it becomes
        // the nearest while the input keeps Risk.
        EXPECT_EQ(edit("nejblizsi")->text(), "Rollout") << via;
        // No translation is shown for a term the new text no longer has.
        expectTermState();
        EXPECT_TRUE(prompter.messages.empty()) << via;
    }
}

// A dictionary not yet sorted: the window is there at once with the progress in its status row,
// typing goes on, and what needs the dictionary waits for it.
TEST_F(PrekladWindow, TheWindowShowsAtOnceWhileTheDictionaryIsSorted) {
    TempDir files;
    const std::string path = files.file("slovnik.dll");
    WriteBytes(path, Lines);
    LoadOptions options;
    options.locale = "en_US";
    // Open without an index folder: the window shows at once while the dictionary is sorted beside
    // it.
    showOn(Dictionary::Open(path, options));
    EXPECT_TRUE(visible("prubeh"));
    EXPECT_EQ(control<QLabel>("stav")->text(), "Řadím slovník, to se dělá jen poprvé…");
    for (const char* waiting : {"Button1", "Button2", "GroupBox1", "smer", "hledat"}) {
        EXPECT_FALSE(control<QWidget>(waiting)->isEnabled()) << waiting;
    }
    EXPECT_EQ(window->focusWidget(), edit("anglicky"));
    type("risk");
    // The nearest term stays empty until the dictionary is ready.
    EXPECT_EQ(edit("nejblizsi")->text(), "");
    waitForTheDictionary();
    // The text typed meanwhile is looked up once the dictionary is ready.
    EXPECT_EQ(edit("nejblizsi")->text(), "Risk");
    EXPECT_FALSE(visible("prubeh"));
    EXPECT_FALSE(visible("stav"));
    EXPECT_TRUE(control<QWidget>("Button2")->isEnabled());
    EXPECT_TRUE(prompter.messages.empty());
}

// Where the index cannot be stored, the status row says why, once.
TEST_F(PrekladWindow, AnIndexThatCannotBeStoredIsToldInTheStatusRow) {
    TempDir files;
    const std::string path = files.file("slovnik.dll");
    WriteBytes(path, Lines);
    LoadOptions options;
    options.locale = "en_US";
    // The index folder would lie under a regular file, so it cannot be created.
    options.indexFolder = path + "/preklad";
    showOn(Dictionary::Open(path, options));
    waitForTheDictionary();
    ASSERT_TRUE(visible("stav"));
    // Shortened to the row, said whole to a screen reader.
    const QLabel* status = control<QLabel>("stav");
    EXPECT_TRUE(nameOf("stav").startsWith(
        QString::fromStdString("Složku indexů " + path + "/preklad nelze použít: ")))
        << nameOf("stav").toStdString();
    EXPECT_TRUE(status->text().startsWith("Složku indexů"));
    // The row's text is shortened to fit its width, while the accessible name keeps it whole.
    EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()), status->width());
    EXPECT_TRUE(prompter.messages.empty());
}

// After the switch of the direction the field holds the term of the other language: the
// counterpart of the term shown.
TEST_F(PrekladWindow, SwitchingTheDirectionCarriesTheShownCounterpartOver) {
    type("risk");
    auto* direction = control<QComboBox>("smer");
    // Switched without the keyboard; the counterpart of Risk, riziko, fills the input as well.
    direction->setCurrentIndex(1);
    waitForTheDictionary();
    EXPECT_EQ(edit("anglicky")->text(), "riziko");
    EXPECT_EQ(edit("nejblizsi")->text(), "riziko");
    expectTermState();
    edit("anglicky")->clear();
    // In the Czech direction, Button2 shows the definition and the English term Baseline.
    type("sm");
    click("Button2");
    expectTranslation("The approved plan.", "Baseline");
    // English is already sorted, so no wait is needed before Baseline carries over.
    direction->setCurrentIndex(0);
    EXPECT_EQ(edit("anglicky")->text(), "Baseline");
    EXPECT_EQ(edit("nejblizsi")->text(), "Baseline");
}

// A screen reader names the fields by their labels and the caret button by what it does.
TEST_F(PrekladWindow, TheFieldsAndTheCaretButtonHaveNamesAScreenReaderSays) {
    EXPECT_EQ(nameOf("anglicky"), "Anglicky");
    EXPECT_EQ(nameOf("nejblizsi"), "Nejbližší výraz");
    EXPECT_EQ(nameOf("Memo1"), "Vysvětlení");
    EXPECT_EQ(nameOf("cesky"), "Česky");
    EXPECT_EQ(nameOf("Button1"), "Převzít nejbližší výraz");
    control<QComboBox>("smer")->setCurrentIndex(1);
    waitForTheDictionary();
    EXPECT_EQ(nameOf("anglicky"), "Česky");
    EXPECT_EQ(nameOf("cesky"), "Anglicky");
    // The progress bar's name is checked after the wait, when the bar is already hidden.
    EXPECT_EQ(nameOf("prubeh"), "Průběh řazení slovníku");
}

// The direction is named by its label, not its value, the picture by what it shows; every one of
// five long suggestions is on screen, shortened alike, and said whole.
TEST_F(PrekladWindow, TheDirectionTheLogoAndEverySuggestionHaveNames) {
    EXPECT_EQ(nameOf("smer"), "Směr");
    EXPECT_EQ(nameOf("logo"), "Logo PM slovníku: A a Č");
    const std::vector<QString> terms = {"Schedule baseline", "Schedule compression",
                                        "Schedule management plan", "Schedule model",
                                        "Schedule variance"};
    std::string lines;
    for (const QString& term : terms) {
        // Five terms sharing one prefix that the misspelling "shedule" does not begin.
        lines += term.toStdString() + ";A schedule thing.;harmonogram;1\r\n";
    }
    open(lines);
    type("shedule");
    ASSERT_TRUE(suggestionsShown());
    // Suggest returns document entry indices in the order of the buttons.
    const std::vector<int> offered = Suggest(*dictionary, "shedule");
    ASSERT_EQ(offered.size(), terms.size());
    const QRect row = control<QWidget>("navrhy")->rect();
    QRect before = control<QWidget>("Label6")->geometry();
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const std::string name = "navrh" + std::to_string(i + 1);
        const auto* button = control<QPushButton>(name.c_str());
        EXPECT_TRUE(visible(name.c_str())) << name;
        EXPECT_TRUE(row.contains(button->geometry())) << name;
        // Each button starts right of the previous one, and the first right of Label6.
        EXPECT_GT(button->geometry().left(), before.right()) << name;
        const QString term = QString::fromStdString(dictionary->DocumentEntry(offered[i]).English);
        // Button order follows Suggest, not the order of the terms, so only membership is checked.
        EXPECT_TRUE(terms.end() != std::find(terms.begin(), terms.end(), term));
        EXPECT_EQ(nameOf(name.c_str()), term);
        EXPECT_EQ(button->toolTip(), term);
        before = button->geometry();
    }
}

// Czech typed without accents: "ř" sorts after every "r", so the nearest term is another; the
// term that begins with the text, accents folded away, is offered.
TEST_F(PrekladWindow, ACzechTermTypedWithoutAccentsIsOffered) {
    // Adds a line whose Czech term is the "řízení změn" expected below.
    open(Lines + "Change control;Managing changes.;\xf8\xed\x7a\x65n\xed zm\xecn;1\r\n");
    control<QComboBox>("smer")->setCurrentIndex(1);
    waitForTheDictionary();
    edit("anglicky")->clear();
    type("rizeni zmen");
    EXPECT_EQ(edit("nejblizsi")->text(), "riziko");
    ASSERT_TRUE(suggestionsShown());
    EXPECT_EQ(control<QPushButton>("navrh1")->text(), "řízení změn");
    EXPECT_FALSE(visible("navrh2"));
    click("navrh1");
    expectTranslation("Managing changes.", "Change control");
    edit("anglicky")->clear();
    // "rizi" begins "riziko", so no suggestion appears.
    type("rizi");
    EXPECT_FALSE(suggestionsShown());
}

// Suggestions wait for a pause in typing: a key release itself is only a look-up.
TEST_F(PrekladWindow, SuggestionsComeAfterAPauseInTyping) {
    type("projetc");
    // Right after typing, before the pause, nothing is shown.
    EXPECT_FALSE(visible("navrhy"));
    EXPECT_TRUE(suggestionsShown());
    // Another key hides the row and starts the pause again.
    type("x");
    EXPECT_FALSE(visible("navrhy"));
    EXPECT_TRUE(suggestionsShown());
}

// The search runs beside the dialog, which says so meanwhile.
TEST_F(PrekladWindow, TheSearchRunsBesideTheDialog) {
    QString meanwhile;
    int listedMeanwhile = -1;
    int listed = -1;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->findChild<QLineEdit*>("slova"), "plan");
        QTest::keyClick(dialog->findChild<QLineEdit*>("slova"), Qt::Key_Return);
        // Read right after Enter, while the search is still running.
        meanwhile = dialog->findChild<QLabel*>("pocet")->text();
        auto* found = dialog->findChild<QTreeWidget*>("nalezene");
        listedMeanwhile = found->topLevelItemCount();
        EXPECT_TRUE(QTest::qWaitFor([found] { return found->topLevelItemCount() > 0; }));
        listed = found->topLevelItemCount();
        dialog->findChild<QPushButton*>("zavrit")->click();
    });
    click("hledat");
    EXPECT_EQ(meanwhile, "Hledám…");
    EXPECT_EQ(listedMeanwhile, 0);
    EXPECT_EQ(listed, 1);
}

class PrekladStartup : public ::testing::Test {
  protected:
    void SetUp() override { setPrompter(&prompter); }
    void TearDown() override { setPrompter(nullptr); }
    RecordingPrompter prompter;
    TempDir dir;
};

TEST_F(PrekladStartup, EachFailureShowsWhatIsWrongAndGivesNoDictionary) {
    const std::string fifo = dir.file("fifo.dll");
    // A named pipe at a .dll path exists but is not a regular file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string dictionary = dir.file("slovnik.dll");
    WriteBytes(dictionary, Lines);
    const std::string missing = "Nenalezena knihovna DLL. Program bude ukončen";
    // Cases: a missing file, a directory (which gives the same message), the pipe, an unknown
    // encoding, and UTF-16, refused because the semicolon, line ends and digits are not ASCII
    // bytes in it.
    const struct {
        std::string path;
        std::string encoding;
        std::string message;
    } cases[] = {
        {dir.file("preklad.dll"), DefaultEncoding, missing},
        {dir.path().string(), DefaultEncoding, missing},
        {fifo, DefaultEncoding,
         fifo + ": není obyčejný soubor, slovník z něj nelze číst. Program bude ukončen"},
        {dictionary, "nope", "Neznámé kódování slovníku: nope. Program bude ukončen"},
        {dictionary, "UTF-16",
         "Kódování UTF-16 nelze pro slovník použít: středník, konce řádků a číslice v něm nejsou "
         "bajty ASCII. Program bude ukončen"},
    };
    for (const auto& c : cases) {
        prompter.messages.clear();
        // Each case gives no dictionary and exactly one error box captioned "chyba".
        EXPECT_FALSE(
            LoadDictionary(QString::fromStdString(c.path), c.encoding, ErrorOutput::MessageBox));
        ASSERT_EQ(prompter.errors().size(), 1) << c.path;
        EXPECT_EQ(prompter.errors()[0].toStdString(), c.message);
        EXPECT_EQ(prompter.messages[0].caption, "chyba");
    }
}

// The dictionary's layer gives the reason and the file; the program words them in the language
// of the user's locale, from the catalogue beside the program.
TEST_F(PrekladStartup, AStartupErrorIsWordedInTheUsersLanguage) {
    const std::string fifo = dir.file("fifo.dll");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        QLocale::Language language;
        QString caption;
        std::string message;
    } cases[] = {
        {QLocale::Czech, "chyba",
         fifo + ": není obyčejný soubor, slovník z něj nelze číst. Program bude ukončen"},
        {QLocale::English, "Error",
         fifo + ": not a regular file, no dictionary can be read from it. The program will end"},
    };
    for (const auto& c : cases) {
        // The catalogue is chosen from the language of the locale, and so is the caption, "chyba"
        // or "Error".
        SelectLanguage("preklad", LanguageOf(QLocale(c.language)));
        prompter.messages.clear();
        EXPECT_FALSE(
            LoadDictionary(QString::fromStdString(fifo), DefaultEncoding, ErrorOutput::MessageBox));
        ASSERT_EQ(prompter.errors().size(), 1);
        EXPECT_EQ(prompter.errors()[0].toStdString(), c.message);
        EXPECT_EQ(prompter.messages[0].caption, c.caption);
    }
    // Czech is restored, so later tests see the source texts.
    SelectLanguage("preklad", "cs");
}

TEST_F(PrekladStartup, AWriteProtectedDictionaryLoads) {
    const std::string path = dir.file("preklad.dll");
    WriteBytes(path, Lines);
    // Left readable by the owner only; loading needs no write access.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    const auto dictionary =
        LoadDictionary(QString::fromStdString(path), DefaultEncoding, ErrorOutput::MessageBox);
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(dictionary->DocumentLinesCount(), 4);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(PrekladStartup, TheArgumentWinsOverTheDefaultName) {
    // An argument is returned as given.
    EXPECT_EQ(DictionaryPath("other.txt"), "other.txt");
    const QString previous = QDir::currentPath();
    // With no argument the default name comes back; the test puts that file in the current
    // directory and restores the directory afterwards.
    QDir::setCurrent(QString::fromStdString(dir.path().string()));
    WriteBytes(dir.file("preklad.dll"), Lines);
    EXPECT_EQ(DictionaryPath(QString()), "preklad.dll");
    QDir::setCurrent(previous);
}

} // namespace
