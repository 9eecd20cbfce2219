/*
 * Implements the WindowTest fixture that every window test builds on. SetUp swaps in the recording
 * prompter, moves the working folder to a temporary folder and selects the English catalogue, and
 * TearDown undoes this in reverse. start creates TForm1 on a written package with the fake clock
 * and waits for its start-up, after which the helpers look up controls by object name and drive
 * them with QTest clicks and key events. SimplePackage builds packages whose keys and records
 * follow from the position number.
 */
#include "harness.h"

#include "localizedforms.h"
#include "scramble.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

void WindowTest::SetUp() {
    QCoreApplication::setApplicationName("testrunner"); // names the catalogues
    setPrompter(&prompter);
    previousFolder = QDir::currentPath();
    // Packages and pictures are written into this folder under plain file names, and the tests
    // look there for the files the window leaves, such as TEST.DAT.
    QDir::setCurrent(QString::fromStdString(dir.path().string()));
    SelectLanguage("en");
}

void WindowTest::TearDown() {
    // The window is destroyed first, while the folder and prompter it was started with are still
    // in place.
    window.reset();
    QDir::setCurrent(previousFolder);
    setPrompter(nullptr);
}

std::string WindowTest::writePackage(const formats::PackageContents& contents,
                                     const std::string& name, std::uint8_t scrambleKey) {
    const std::string path = dir.file(name);
    WritePackage(path, contents, scrambleKey);
    return path;
}

void WindowTest::start(const std::string& path, std::optional<int> form, std::uint8_t scrambleKey) {
    // Starting from extraOptions keeps whatever a test added before calling start.
    StartOptions options = extraOptions;
    options.packagePath = path;
    options.formIndex = form;
    options.scrambleKey = scrambleKey;
    // A zero delay lets the deferred start-up run on the next turn of the event loop, which
    // qWait(0) provides.
    options.startDelayMs = 0;
    window = std::make_unique<TForm1>(options, clock);
    window->show();
    QTest::qWait(0);
    // Polls for up to 2000 ms; if start-up never finishes, the assertion ends start and fails the
    // test.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->session().StartupDone; }, 2000));
}

QString WindowTest::text(const char* name) const {
    QWidget* widget = control<QWidget>(name);
    // QPlainTextEdit and QLineEdit are tried first, then labels; QAbstractButton covers push
    // buttons and radio items alike.
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        return edit->toPlainText();
    }
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        return line->text();
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* pushButton = qobject_cast<QAbstractButton*>(widget)) {
        return pushButton->text();
    }
    // Reached for widgets of any other type, and for a missing control, since qobject_cast of a
    // null pointer gives null.
    ADD_FAILURE() << "no text on " << name;
    return {};
}

void WindowTest::clickButton(const char* name) {
    QTest::mouseClick(button(name), Qt::LeftButton);
}

void WindowTest::chooseSlot(int slot) {
    const QByteArray name = "RadioItem" + QByteArray::number(slot);
    // Slots run from 0, so slot 2 clicks RadioItem2.
    QTest::mouseClick(control<QRadioButton>(name.constData()), Qt::LeftButton);
}

void WindowTest::clickAnswerText(int slot) {
    // Slot 0 is Memo2 and slot 3 is Memo5; the click goes to the viewport, the part of a
    // QPlainTextEdit that receives mouse events.
    const QByteArray name = "Memo" + QByteArray::number(slot + 2);
    QTest::mouseClick(memo(name.constData())->viewport(), Qt::LeftButton);
}

void WindowTest::answerAndNext(int slot) {
    chooseSlot(slot);
    // Each answer takes exactly one second on the fake clock, which the feedback shows as "  1.0
    // s".
    clock.advance(std::chrono::milliseconds(1000));
    clickButton("Dalsi");
}

void WindowTest::pressKey(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* focused = window->focusWidget();
    // Falls back to the window itself when nothing has the keyboard focus.
    QTest::keyClick(focused ? focused : window.get(), static_cast<Qt::Key>(key), modifiers);
}

void WindowTest::repeatKey(int key, int times) {
    QWidget* focused = window->focusWidget();
    for (int i = 0; i < times; ++i) {
        // The last argument marks the event as an auto-repeat. It is sent as a bare press, with no
        // release.
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(focused ? focused : window.get(), &repeat);
    }
}

void WindowTest::activate() {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

formats::PackageContents SimplePackage(std::uint8_t flags, std::uint8_t language, int records,
                                       int positions) {
    formats::PackageContents contents;
    contents.header.Title = "Balík";
    contents.header.LanguageByte = language;
    contents.header.Flags = flags;
    for (int r = 0; r < records; ++r) {
        // The first argument cycles 1 to 10: record 0 gets 1, record 9 gets 10 and record 10 gets
        // 1 again.
        contents.records.push_back(
            MakeRecord(static_cast<std::uint8_t>(r % 10 + 1), "r" + std::to_string(r)));
    }
    formats::TestForm form;
    for (int p = 0; p < positions; ++p) {
        // records must be at least 1 whenever positions is above 0, since it is the divisor. With
        // 7 records, position 9 asks record 2 with key 1.
        form.QuestionNumbers[static_cast<std::size_t>(p)] = p % records;
        form.AnswerKeys[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(p % 4);
    }
    contents.forms.push_back(form);
    return contents;
}
