/*
 * Shows an error that ended an event handler in the current prompter's error box, captioned with
 * the application's display name.
 */
#include "guard.h"

#include "prompter.h"

#include <QApplication>

void ShowError(QWidget* window, const QString& message) {
    prompter().error(window, QGuiApplication::applicationDisplayName(), message);
}

void Guarded(QWidget* window, const std::function<void()>& body,
             const std::function<QString(const std::exception&)>& describe) noexcept {
    try {
        body();
    } catch (const std::exception& e) {
        ShowError(window, describe ? describe(e) : QString::fromUtf8(e.what()));
    } catch (...) {
        // An exception not derived from std::exception carries no text, so a fixed translated
        // message is shown.
        ShowError(window, QCoreApplication::translate("Application", "neznámá chyba"));
    }
}
