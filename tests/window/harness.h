#pragma once

#include "buildkey.h"
#include "fixtures.h"
#include "recordingprompter.h"
#include "session.h"
#include "test1.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using namespace testrunner;

class FakeClock : public MonotonicClock {
  public:
    std::chrono::steady_clock::time_point now() const override { return current; }
    void advance(std::chrono::milliseconds step) { current += step; }

    std::chrono::steady_clock::time_point current{std::chrono::hours(1)};
};

// A window started on a package in a temporary working folder, with the seams replaced.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the package into the working folder and returns its path.
    std::string writePackage(const formats::PackageContents& contents,
                             const std::string& name = "test.dat",
                             std::uint8_t scrambleKey = DefaultScrambleKey);
    // Creates the window on the package and lets the deferred start-up run.
    void start(const std::string& path, std::optional<int> form = 0,
               std::uint8_t scrambleKey = DefaultScrambleKey);
    void startOn(const formats::PackageContents& contents) { start(writePackage(contents)); }

    template <typename T> T* control(const char* name) const {
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    QPlainTextEdit* memo(const char* name) const { return control<QPlainTextEdit>(name); }
    QString text(const char* name) const;
    bool visible(const char* name) const {
        return control<QWidget>(name)->isVisibleTo(window.get());
    }

    void clickButton(const char* name);
    void chooseSlot(int slot);      // clicks the radio item
    void clickAnswerText(int slot); // clicks the text of the answer in that slot
    void answerAndNext(int slot);
    // A key pressed and released where the window has its keyboard focus.
    void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The presses a key held down sends after the first.
    void repeatKey(int key, int times = 5);
    void activate(); // for the shortcuts, which only the active window takes

    RecordingPrompter prompter;
    StartOptions extraOptions; // what a test adds to the command line of `start`
    FakeClock clock;
    TempDir dir;
    QString previousFolder;
    std::unique_ptr<TForm1> window;
};

// Positions of a package: n records with keys cycling 0..3, position p asks record p % records.
formats::PackageContents SimplePackage(std::uint8_t flags, std::uint8_t language = 0,
                                       int records = 4, int positions = 170);
