#pragma once

#include "gradebook.h"
#include "importer.h"
#include "packageinfo.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <optional>
#include <thread>

namespace vysledky {

// An import on a thread of its own, so that the window keeps answering: it opens a connection of
// its own to the gradebook (a database connection belongs to the thread that opened it) and
// tells the window of its progress through queued signals. Cancel stops it between two files;
// every batch stored before stays, whole.
class ImportJob : public QObject {
    Q_OBJECT

  public:
    // The files of the window's import report: the first few that are not plainly imported.
    static constexpr int NotableLines = 20;

    ImportJob(DatabaseLocation location, std::uint8_t scrambleKey,
              std::optional<PackageInfo> package, std::vector<std::string> paths,
              QObject* parent = nullptr);
    // Cancels the import and waits for it.
    ~ImportJob() override;

    void Start();
    void Cancel();

  signals:
    void Counted(int total);
    void Progressed(int done);
    // `notable` holds at most NotableLines lines of `notableCount`; `error` is empty unless the
    // gradebook failed.
    void Finished(const vysledky::ImportTally& tally, const QStringList& notable, int notableCount,
                  const QString& error);

  private:
    void run();

    DatabaseLocation location_;
    std::uint8_t scrambleKey_;
    std::optional<PackageInfo> package_;
    std::vector<std::string> paths_;
    std::atomic<bool> cancel_{false};
    std::thread thread_;
};

} // namespace vysledky

Q_DECLARE_METATYPE(vysledky::ImportTally)
