#include "application.h"

#include "prompter.h"

#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        prompter().error(activeWindow(), applicationDisplayName(), QString::fromUtf8(e.what()));
    }
    return false;
}
