#pragma once

#include <QApplication>

// The application object: an error that escapes an event handler is shown in an error box and
// the event loop goes on.
class Application : public QApplication {
  public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
