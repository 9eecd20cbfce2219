#include "application.h"

#include "prompter.h"

#include <QFont>

#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // The layouts name the classic Windows dialog font; Arial metrics come closest to it.
    QFont::insertSubstitutions("MS Sans Serif", {"Arial", "Liberation Sans"});
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        prompter().error(activeWindow(), applicationDisplayName(), QString::fromUtf8(e.what()));
    }
    return false;
}
