/*
 * Drives the main window through GUI tests of how a question is presented: the order of answers in
 * the four slots, font sizes, clearing the choice between questions, the layout of the choices,
 * keyboard focus, and pictures with their error messages. The Presentation fixture builds a
 * one-form package from a list of records and answer keys and starts the window on it; Pictures
 * builds on it to show a single record that names a picture file. Tests act through harness
 * helpers such as clickButton, answerAndNext and chooseSlot, then read back widget texts, fonts,
 * focus and the messages the prompter collected.
 */
#include "harness.h"
#include "prompter.h"
#include "texts.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <filesystem>
#include <sys/stat.h>

namespace {

// Fixture that starts the window on a package built from records and keys; Pictures calls it again
// for each case it shows.
class Presentation : public WindowTest {
  protected:
    // A package whose position p asks record p with key keys[p].
    void startWith(std::vector<formats::DataRecord> records, std::vector<std::uint8_t> keys,
                   std::uint8_t flags = 0) {
        formats::PackageContents contents;
        contents.header.Flags = flags;
        formats::TestForm form;
        for (std::size_t p = 0; p < keys.size(); ++p) {
            // Positions wrap around the records: with four records and five keys, position 4 asks
            // record 0 again. Records must not be empty, because the modulo divides by their
            // count.
            form.QuestionNumbers[p] = static_cast<std::int32_t>(p % records.size());
            form.AnswerKeys[p] = keys[p];
        }
        // The loop reads records.size() before the records are moved into the package; moving them
        // first would leave the size at zero.
        contents.forms.push_back(form);
        contents.records = std::move(records);
        startOn(contents);
    }

    // Slot s is shown in the field Memo(s+2), so this list is in slot order 0 to 3.
    QStringList slotTexts() const {
        return {text("Memo2"), text("Memo3"), text("Memo4"), text("Memo5")};
    }
};

// Counts hide events of the answer fields, so a test sees whether they were hidden meanwhile.
class HideCounter : public QObject {
  public:
    // Returns false so the hide event still reaches the field; only the count is taken.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            ++hides;
        }
        return false;
    }
    int hides = 0;
};

// The expected table puts answer s XOR key in slot s: key 1 swaps neighbours (1, 0, 3, 2), key 2
// swaps the halves (2, 3, 0, 1), and key 3 reverses the order. Each position also shows its own
// record's question.
TEST_F(Presentation, EachKeyPutsTheAnswersInItsSlotOrder) {
    startWith({MakeRecord(1, "a"), MakeRecord(2, "b"), MakeRecord(3, "c"), MakeRecord(4, "d")},
              {0, 1, 2, 3});
    clickButton("Button4");
    const QStringList expected[] = {
        {"a answer 0", "a answer 1", "a answer 2", "a answer 3"},
        {"b answer 1", "b answer 0", "b answer 3", "b answer 2"},
        {"c answer 2", "c answer 3", "c answer 0", "c answer 1"},
        {"d answer 3", "d answer 2", "d answer 1", "d answer 0"},
    };
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(slotTexts(), expected[p]) << "position " << p;
        EXPECT_EQ(text("Dotaz1"), QString("%1 question").arg(QChar('a' + p)));
        answerAndNext(0);
        clickButton("Dalsi");
    }
}

// A 271-character question is expected at 8 points, and one 71-character answer puts all four
// answer fields at 12 points, so the answers share one size; short texts get 14 points.
TEST_F(Presentation, FontSizesFollowTheLongestTextAndUnchangedSizesHideNothing) {
    formats::DataRecord longAnswer = MakeRecord(1, "x");
    longAnswer.Answers[2] = std::string(71, 'a');
    longAnswer.Question = std::string(271, 'q');
    formats::DataRecord shortTexts = MakeRecord(2, "y");
    // The short record is asked twice in a row, so the third question keeps every size of the
    // second.
    startWith({longAnswer, shortTexts, shortTexts}, {0, 0, 0});
    clickButton("Button1");
    EXPECT_EQ(memo("Dotaz1")->font().pointSize(), 8);
    for (const char* name : {"Memo2", "Memo3", "Memo4", "Memo5"}) {
        EXPECT_EQ(memo(name)->font().pointSize(), 12) << name;
    }
    answerAndNext(0);
    EXPECT_EQ(memo("Dotaz1")->font().pointSize(), 14);
    EXPECT_EQ(memo("Memo5")->font().pointSize(), 14);

    // The counter is installed only after the second question is shown, so it sees just the change
    // to the third, where no size changes and no field may be hidden.
    HideCounter counter;
    for (const char* name : {"Dotaz1", "Memo2", "Memo3", "Memo4", "Memo5"}) {
        memo(name)->installEventFilter(&counter);
    }
    answerAndNext(0);
    EXPECT_EQ(text("Dotaz1"), "y question");
    EXPECT_EQ(counter.hides, 0);
}

TEST_F(Presentation, ShowingAQuestionClearsTheChoiceAndCountsItsArea) {
    // Areas 3, 3, none and 11 over five positions; answering slot 1 each time, every step must
    // leave all four choices unchecked and "Dalsi" disabled until a new choice is made.
    startWith({MakeRecord(3, "a"), MakeRecord(3, "b"), EmptyRecord(), MakeRecord(11, "d")},
              {0, 0, 0, 0, 0});
    clickButton("Button1");
    EXPECT_FALSE(button("Dalsi")->isEnabled());
    for (int p = 0; p < 4; ++p) {
        answerAndNext(1);
        for (int slot = 0; slot < 4; ++slot) {
            const QByteArray name = "RadioItem" + QByteArray::number(slot);
            EXPECT_FALSE(control<QRadioButton>(name.constData())->isChecked());
        }
        EXPECT_FALSE(button("Dalsi")->isEnabled());
    }
    // Records 0 and 1 count for area 3, the empty record and area 11 nowhere; position 4 asks
    // record 0 again.
    formats::AreaTallies expected{};
    expected[3] = 3;
    EXPECT_EQ(window->session().AreaQuestions, expected);
}

TEST_F(Presentation, EachChoiceStandsBesideTheMiddleOfItsAnswerField) {
    startWith({MakeRecord(1, "a")}, {0});
    clickButton("Button1");
    for (int slot = 0; slot < 4; ++slot) {
        const QByteArray item = "RadioItem" + QByteArray::number(slot);
        const QByteArray field = "Memo" + QByteArray::number(slot + 2);
        // Both centres are mapped into window coordinates, since a choice and its field may sit in
        // different parents.
        const auto middle = [this](QWidget* widget) {
            return widget->mapTo(window.get(), widget->rect().center()).y();
        };
        EXPECT_NEAR(middle(control<QRadioButton>(item.constData())),
                    middle(memo(field.constData())), 1)
            << "slot " << slot;
    }
}

// The question and the feedback fields are for reading: the keyboard stays on the choices.
TEST_F(Presentation, TypingNeverChangesTheQuestionAndTheKeyboardStaysOnTheChoices) {
    startWith({MakeRecord(1, "a"), MakeRecord(2, "b"), MakeRecord(3, "c")}, {0, 1, 2});
    // Keyboard focus exists only in an active window, so the test waits for activation before
    // reading focusWidget.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    clickButton("Button1");
    for (const char* field : {"Dotaz1", "Vysvetleni", "Cas", "Memo2", "Memo3", "Memo4", "Memo5"}) {
        EXPECT_EQ(control<QWidget>(field)->focusPolicy(), Qt::NoFocus) << field;
    }
    EXPECT_TRUE(memo("Dotaz1")->isReadOnly());
    EXPECT_TRUE(control<QLineEdit>("Vysvetleni")->isReadOnly());
    EXPECT_TRUE(control<QLineEdit>("Cas")->isReadOnly());

    for (int p = 0; p < 2; ++p) {
        ASSERT_NE(QApplication::focusWidget(), nullptr) << p;
        EXPECT_TRUE(qobject_cast<QRadioButton*>(QApplication::focusWidget()))
            << QApplication::focusWidget()->objectName().toStdString();
        answerAndNext(1); // "Další" is disabled again afterwards
    }
    const QString question = text("Dotaz1");
    // Keys go both to the focused choice and straight to the question field; neither may change
    // the question's text.
    QTest::keyClicks(QApplication::focusWidget(), "typed");
    QTest::keyClicks(memo("Dotaz1"), "typed");
    EXPECT_EQ(text("Dotaz1"), question);
    // Eight Tab presses cycle more than once round the four choices and "Dalsi", so focus must
    // never land on a read-only field.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString focus = QApplication::focusWidget()->objectName();
        EXPECT_TRUE(focus.startsWith("RadioItem") || focus == "Dalsi") << focus.toStdString();
    }
}

class Pictures : public Presentation {
  protected:
    // Each call builds a fresh one-record package naming the picture and shows its first question.
    void showPicture(const std::string& name) {
        formats::DataRecord record = MakeRecord(1, "p");
        record.PictureFile = name;
        startWith({record}, {0});
        clickButton("Button1");
    }
};

TEST_F(Pictures, EveryFormatIsShownAtItsOwnSize) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The three generated images are 40 by 30 pixels; the copied sample GIF is expected at 420 by
    // 170. Each is shown at that size with no message.
    for (const char* format : {"png", "jpg", "bmp"}) {
        image.save(QString("picture.") + format);
    }
    std::filesystem::copy_file(SAMPLES_SOURCE_DIR "/pictures/wbs.gif", dir.file("tree.gif"));
    const std::pair<const char*, QSize> cases[] = {{"picture.png", {40, 30}},
                                                   {"picture.jpg", {40, 30}},
                                                   {"picture.bmp", {40, 30}},
                                                   {"tree.gif", {420, 170}}};
    for (const auto& [name, size] : cases) {
        showPicture(name);
        EXPECT_TRUE(visible("Image1")) << name;
        EXPECT_EQ(control<QLabel>("Image1")->size(), size) << name;
        EXPECT_TRUE(prompter.messages.empty()) << name;
    }
}

TEST_F(Pictures, MissingFoldersAndUnreadableFilesAreReportedAndTheQuestionGoesOn) {
    // A folder, a file that is no picture, a named pipe and a link to the endless /dev/zero all
    // carry a picture name.
    std::filesystem::create_directory(dir.file("folder.png"));
    WriteBytes(dir.file("broken.png"), "not a picture");
    mkfifo(dir.file("pipe.png").c_str(), 0600);
    std::filesystem::create_symlink("/dev/zero", dir.file("zero.png"));
    // Messages are built after start-up, in the language the package selects.
    const std::pair<const char*, QString> cases[] = {
        {"abc", ""},
        {"a.png", "Soubor s obrázkem a.png nebyl nalezen. Obrázek nelze zobrazit."},
        {"folder.png", "Soubor s obrázkem folder.png je složka. Obrázek nelze zobrazit."},
        {"broken.png", "Obrázek ze souboru broken.png nelze přečíst."},
        {"pipe.png", "Soubor s obrázkem pipe.png není obyčejný soubor. Obrázek nelze zobrazit."},
        {"zero.png", "Soubor s obrázkem zero.png není obyčejný soubor. Obrázek nelze zobrazit."},
    };
    // The name "abc" is expected to pass silently; every other case reports one information
    // message. In each case the picture stays hidden, the answer fields stay visible and choosing
    // a slot enables "Dalsi".
    for (const auto& [name, message] : cases) {
        prompter.messages.clear();
        showPicture(name);
        EXPECT_FALSE(visible("Image1")) << name;
        // An empty expected message means no information at all, not one empty message.
        EXPECT_EQ(prompter.informations(), message.isEmpty() ? QStringList() : QStringList{message})
            << name;
        EXPECT_TRUE(visible("Memo2"));
        chooseSlot(0);
        EXPECT_TRUE(button("Dalsi")->isEnabled());
    }
}

// A picture name from a package is shown as it stands, whatever markup it holds: the message
// box takes it as plain text, so it can neither restyle the box nor load or link anything.
TEST_F(Pictures, MarkupInAPictureNameIsShownAsPlainText) {
    const char* names[] = {
        "<b>tučně</b>.png",
        "<img src=\"/dev/zero\">.png",
        "<a href=\"file:///etc/passwd\">odkaz</a>.png",
        "<font size=\"7\" color=\"red\">x</font>.png",
        "<img src=\"x.png\" width=\"20000\" height=\"20000\">",
    };
    for (const char* name : names) {
        prompter.messages.clear();
        showPicture(name);
        // The missing-file message quotes the name unchanged, markup included.
        const QString text = QString("Soubor s obrázkem %1 nebyl nalezen. Obrázek nelze zobrazit.")
                                 .arg(QString::fromUtf8(name));
        ASSERT_EQ(prompter.informations(), QStringList{text}) << name;
        // A box built from the same text checks the format of the box and of its text label, which
        // QMessageBox names qt_msgbox_label.
        const auto box = MakeMessageBox(window.get(), QMessageBox::Information, "Pruvex", text);
        EXPECT_EQ(box->textFormat(), Qt::PlainText) << name;
        const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << name;
        EXPECT_EQ(label->text(), text) << name;
        // Staying under 400 pixels shows that neither the size-7 font nor the 20000-pixel image
        // tag took effect.
        EXPECT_LT(box->sizeHint().height(), 400) << name;
    }
}

// Texts from a package reach labels too (the status line names the package): every label of
// the window shows plain text.
TEST_F(Pictures, EveryLabelOfTheWindowShowsPlainText) {
    // A package path that holds markup and does not exist; the status line must quote it raw.
    start(dir.file("<h1>balík.dat"));
    EXPECT_EQ(text("StatusLine"),
              "The test package <h1>balík.dat was not found, so no test can start.");
    // Every QLabel of the window, not only the status line, must be set to plain text.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    }
}

TEST_F(Pictures, TheAnswerTimeRunsFromTheShownQuestionToNext) {
    showPicture("a.png");
    // Waiting 4200 ms before answering yields an answer time of 42, so times count in tenths of a
    // second. The click on the disabled "Dalsi" neither ends the question nor restarts its time.
    clock.advance(std::chrono::milliseconds(4200));
    clickButton("Dalsi"); // disabled: no answer chosen
    chooseSlot(0);
    clickButton("Dalsi");
    EXPECT_EQ(window->session().AnswerTimes[0], 42);
}

} // namespace
