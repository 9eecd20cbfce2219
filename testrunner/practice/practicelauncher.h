#pragma once

#include <QStringList>

#include <functional>

namespace testrunner {

// Starts the program again with the arguments, detached; false when it cannot start.
bool LaunchPractice(const QStringList& arguments);

// Tests record the launch instead; an empty function restores the real one.
void SetPracticeLauncher(std::function<bool(const QStringList&)> launcher);

} // namespace testrunner
