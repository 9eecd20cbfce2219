#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

// The one error box: the message of an error that ended an event handler.
void ShowError(QWidget* window, const QString& message);

// Runs the body of an event handler. An error it raises is shown in the one error box here, so
// no exception unwinds through the toolkit's own code, whose state would be left half changed.
// `describe` turns the error into the text users see (the program knows its files and language).
void Guarded(QWidget* window, const std::function<void()>& body,
             const std::function<QString(const std::exception&)>& describe = {}) noexcept;
