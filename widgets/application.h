#pragma once

#include <QApplication>

#include <initializer_list>
#include <memory>
#include <string_view>

// The application object. Every handler catches its own errors (Guarded); one that escapes is a
// bug: it is logged and shown, and the program ends.
class Application : public QApplication {
  public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// The GUI application object for a program's window. When no window can be opened (no display,
// no usable platform), says so on the error stream, `cannotOpen` followed by the toolkit's
// reason, and ends the program with exit code 1 instead of aborting.
std::unique_ptr<Application> MakeWindowApplication(int& argc, char** argv,
                                                   const QString& cannotOpen);

// "testrunner: the window cannot open (is there a display?)" in the interface language, for
// MakeWindowApplication. Taken while a console application object speaks the user's language:
// the toolkit gives up inside the window's application object, before any catalogue is in place.
QString NoWindowText();

// The application object a program needs: a console one for --help, --version and the given
// console-only options, so that these work without a display; the GUI one otherwise.
std::unique_ptr<QCoreApplication>
MakeApplication(int& argc, char** argv,
                std::initializer_list<std::string_view> consoleOptions = {});
