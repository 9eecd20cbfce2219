#pragma once

#include "progress.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

namespace preklad {

// Slow work on the dictionary (sorting it, searching it) run in a thread of its own, so that the
// window keeps answering and shows how far the work has come. While work runs, nothing else
// touches the dictionary: the window waits for `done`.
class DictionaryWork : public QObject {
    Q_OBJECT

  public:
    explicit DictionaryWork(QObject* parent = nullptr);
    // Asks running work to stop and waits for it.
    ~DictionaryWork() override;

    // Starts `work`; `done` then runs in this object's thread with the text of the error that
    // ended the work, empty when it succeeded. Work that was cancelled calls nothing.
    void start(std::function<void(const Progress&)> work,
               std::function<void(const QString& error)> done);
    bool running() const { return watcher_.isRunning(); }
    // Asks running work to stop and waits until it has.
    void cancel();

  signals:
    // How far the work has come, in percent.
    void progressed(int percent);

  private:
    QFutureWatcher<QString> watcher_;
    std::atomic<bool> cancelled_{false};
    std::atomic<int> percent_{-1};
    std::function<void(const QString&)> done_;
};

} // namespace preklad
