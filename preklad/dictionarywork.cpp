#include "dictionarywork.h"

#include "texts.h"

#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace preklad {

DictionaryWork::DictionaryWork(QObject* parent) : QObject(parent) {
    connect(&watcher_, &QFutureWatcher<QString>::finished, this, [this] {
        if (!cancelled_ && done_) {
            // The callback may start the next work, which replaces done_.
            const auto done = std::move(done_);
            done(watcher_.result());
        }
    });
}

DictionaryWork::~DictionaryWork() {
    cancel();
}

void DictionaryWork::start(std::function<void(const Progress&)> work,
                           std::function<void(const QString&)> done) {
    cancel();
    cancelled_ = false;
    percent_ = -1;
    done_ = std::move(done);
    watcher_.setFuture(QtConcurrent::run([this, work = std::move(work)]() -> QString {
        Progress progress;
        progress.cancelled = [this] { return cancelled_.load(); };
        progress.report = [this](int percent) {
            // Only changes cross to the window's thread, at most a hundred of them.
            if (percent_.exchange(percent) != percent) {
                QMetaObject::invokeMethod(
                    this, [this, percent] { emit progressed(percent); }, Qt::QueuedConnection);
            }
        };
        try {
            work(progress);
        } catch (const Cancelled&) {
        } catch (const std::exception& e) {
            return ErrorText(e); // translating is safe in any thread
        }
        return {};
    }));
}

void DictionaryWork::cancel() {
    if (watcher_.isRunning()) {
        cancelled_ = true;
        watcher_.waitForFinished();
    }
}

} // namespace preklad
