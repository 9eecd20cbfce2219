/*
 * Starts a practice run as a new detached copy of this program. When a replacement function has
 * been set, that function receives the arguments instead.
 */
#include "practicelauncher.h"

#include <QCoreApplication>
#include <QProcess>

namespace testrunner {

namespace {

std::function<bool(const QStringList&)>& launcher() {
    static std::function<bool(const QStringList&)> replacement;
    return replacement;
}

} // namespace

bool LaunchPractice(const QStringList& arguments) {
    if (launcher()) {
        return launcher()(arguments);
    }
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
}

void SetPracticeLauncher(std::function<bool(const QStringList&)> replacement) {
    launcher() = std::move(replacement);
}

} // namespace testrunner
