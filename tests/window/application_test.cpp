// The application object's last net: an error that escapes a handler ends the program.
#include "recordingprompter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace {

class UnguardedHandler : public QObject {
  protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            throw std::runtime_error("nečekaná chyba");
        }
        return QObject::event(e);
    }
};

// The log and the error box both say what happened; a guard left out is found by the tests.
TEST(ApplicationDeathTest, AnErrorEscapingAHandlerIsToldAndEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            RecordingPrompter prompter;
            prompter.whileShown = [](const RecordingPrompter::Message& m) {
                std::fprintf(stderr, "box: %s\n", m.text.toUtf8().constData());
            };
            setPrompter(&prompter);
            UnguardedHandler handler;
            QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
            QCoreApplication::processEvents();
            std::fprintf(stderr, "still running\n");
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGABRT),
        "Vnitřní chyba, program bude ukončen: nečekaná chyba\nbox: Vnitřní chyba, program bude "
        "ukončen: nečekaná chyba\n$");
}

} // namespace
