#include "errortexts.h"
#include "harness.h"
#include "ioerror.h"
#include "localizedforms.h"
#include "progresswindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <cerrno>

namespace {

// How the system reports a key held down: some send the repeats flagged, others a release and a
// press of the same instant, others presses without releases.
enum class RepeatStyle { ReleaseAndPress, PressesOnly };

class HeldKey : public WindowTest, public ::testing::WithParamInterface<RepeatStyle> {
  protected:
    void send(QEvent::Type type, int key, quint64 at) {
        QWidget* focused = window->focusWidget();
        QKeyEvent event(type, key, Qt::NoModifier, QString());
        event.setTimestamp(at);
        QApplication::sendEvent(focused ? focused : window.get(), &event);
    }
    // Pressed at `at` and held for 1.5 s with the desktop's usual repeat, then released.
    void hold(int key, quint64 at) {
        send(QEvent::KeyPress, key, at);
        for (quint64 t = at + 500; t < at + 1500; t += 33) {
            if (GetParam() == RepeatStyle::ReleaseAndPress) {
                send(QEvent::KeyRelease, key, t);
            }
            send(QEvent::KeyPress, key, t);
        }
        send(QEvent::KeyRelease, key, at + 1500);
    }
    void press(int key, quint64 at) {
        send(QEvent::KeyPress, key, at);
        send(QEvent::KeyRelease, key, at + 80);
    }
};

TEST_P(HeldKey, TheFeedbackOfALearningRunStaysUntilANewPress) {
    startOn(SimplePackage(0, 0, 4, 170));
    clickButton("Button4");
    press(Qt::Key_2, 1000);
    hold(Qt::Key_Return, 2000);
    EXPECT_EQ(window->session().Mode, rmLearnAnswer);
    EXPECT_EQ(window->session().CurrentIndex, 0);
    press(Qt::Key_Return, 4000);
    EXPECT_EQ(window->session().Mode, rmLearnQuestion);
    EXPECT_EQ(window->session().CurrentIndex, 1);
}

TEST_P(HeldKey, TheSummaryIsNotWalkedPast) {
    startOn(SimplePackage(formats::pfShortTest | formats::pfClassExam, 0, 4, 50));
    clickButton("Button1");
    for (int p = 0; p < 50; ++p) {
        answerAndNext(0);
    }
    ASSERT_EQ(window->session().CurrentIndex, -1);
    hold(Qt::Key_Return, 10'000);
    EXPECT_EQ(window->session().CurrentIndex, 0); // the first press alone
    press(Qt::Key_Return, 12'000);
    EXPECT_EQ(window->session().CurrentIndex, 1);
    hold(Qt::Key_Space, 13'000);
    EXPECT_EQ(window->session().CurrentIndex, 2);
}

INSTANTIATE_TEST_SUITE_P(Styles, HeldKey,
                         ::testing::Values(RepeatStyle::ReleaseAndPress, RepeatStyle::PressesOnly));

// A press whose release went to a message box meanwhile is still taken after a pause.
TEST_F(WindowTest, APressWithoutItsReleaseCountsAfterAPause) {
    startOn(SimplePackage(0, 0, 4, 170));
    clickButton("Button4");
    QWidget* focused = window->focusWidget();
    const auto send = [&](int key, quint64 at) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString());
        event.setTimestamp(at);
        QApplication::sendEvent(window->focusWidget() ? window->focusWidget() : focused, &event);
    };
    send(Qt::Key_1, 1000);
    send(Qt::Key_Return, 2000);
    EXPECT_EQ(window->session().Mode, rmLearnAnswer);
    send(Qt::Key_Return, 4000);
    EXPECT_EQ(window->session().Mode, rmLearnQuestion);
}

// A long reason (a wrong scramble key names the package's full path) wraps above the start
// buttons instead of running past the panel.
TEST_F(WindowTest, ALongStatusLineWrapsAboveTheButtons) {
    const std::string path =
        writePackage(SimplePackage(0, 0), std::string(120, 'p') + "-balik.dat", 0x11);
    start(path);
    QLabel* line = control<QLabel>("StatusLine");
    ASSERT_TRUE(line->isVisibleTo(window.get()));
    EXPECT_TRUE(line->wordWrap());
    EXPECT_GE(line->height(), line->heightForWidth(line->width()));
    EXPECT_GT(line->height(), 20); // more than one line
    EXPECT_LE(line->geometry().bottom(), button("Button1")->geometry().top());
    EXPECT_LE(line->geometry().right(), control<QWidget>("Panel1")->width());
}

// A read-only disk is no question of rights: the message names the disk.
TEST_F(WindowTest, FileErrorsNameTheirTrueCause) {
    SelectLanguage("cs");
    const std::pair<int, const char*> cases[] = {
        {EROFS, "RESULT.DAT: Disk je jen pro čtení"},
        {EACCES, "RESULT.DAT: Přístup odepřen"},
        {ENOSPC, "RESULT.DAT: Disk je plný"},
    };
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(FileErrorText(IoError::fromErrno(error, "RESULT.DAT")), text);
    }
    SelectLanguage("en");
    EXPECT_EQ(FileErrorText(IoError::fromErrno(EROFS, "TEST.DAT")),
              "TEST.DAT: The disk is read-only");
}

} // namespace

namespace {

// Opened before the package is read, the progress window speaks the language the package then
// chooses, and offers the practice the package has.
TEST_F(WindowTest, TheProgressWindowFollowsThePackagesLanguage) {
    StartOptions options;
    options.packagePath = writePackage(SimplePackage(0, 0, 40, 170));
    options.startDelayMs = 60'000;
    window = std::make_unique<TForm1>(options, clock);
    window->show();
    button("ProgressButton")->click();
    auto* progress = window->findChild<ProgressWindow*>();
    ASSERT_NE(progress, nullptr);
    const auto label = [progress](const char* name) {
        return progress->findChild<QLabel*>(name)->text();
    };
    ASSERT_TRUE(QTest::qWaitFor([progress] { return progress->filled(); }));
    EXPECT_EQ(label("ReportsLine"),
              "There is no TEST.DAT yet: it is written when the first test is finished.");
    EXPECT_EQ(label("PracticeNote"), "Practice needs an open test package.");

    window->findChild<QTimer*>("Start")->start(0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->session().StartupDone; }));
    QTest::qWait(0);
    EXPECT_EQ(label("ReportsLine"),
              "Soubor TEST.DAT zatím nevznikl: vznikne po prvním dokončeném testu.");
    EXPECT_FALSE(progress->findChild<QLabel*>("PracticeNote")->isVisibleTo(progress));
    EXPECT_EQ(progress->findChild<QPushButton*>("PracticeStart")->text(),
              "&Procvičit vybrané oblasti");
    EXPECT_GT(progress->findChild<QListWidget*>("PracticeAreas")->count(), 0);
}

} // namespace
