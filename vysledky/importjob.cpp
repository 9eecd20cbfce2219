#include "importjob.h"

#include "texts.h"

#include <QElapsedTimer>

namespace vysledky {

namespace {

// The bar moves this often at most: a queued signal per file would flood the window's queue. The
// window's batches are smaller than the command line's, so that the bar moves and Cancel loses
// little.
constexpr qint64 ProgressMilliseconds = 50;

} // namespace

ImportJob::ImportJob(DatabaseLocation location, std::uint8_t scrambleKey,
                     std::optional<PackageInfo> package, std::vector<std::string> paths,
                     QObject* parent)
    : QObject(parent), location_(std::move(location)), scrambleKey_(scrambleKey),
      package_(std::move(package)), paths_(std::move(paths)) {}

ImportJob::~ImportJob() {
    Cancel();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ImportJob::Start() {
    thread_ = std::thread([this] { run(); });
}

void ImportJob::Cancel() {
    cancel_ = true;
}

// The signals are emitted on this thread; Qt queues them to the window's.
void ImportJob::run() {
    ImportTally tally;
    QStringList notable;
    int notableCount = 0;
    QString error;
    try {
        Gradebook gradebook(location_);
        emit Counted(CountResultFiles(paths_, &cancel_));
        Importer importer(gradebook, scrambleKey_, package_ ? &*package_ : nullptr,
                          {1000, std::chrono::milliseconds(200)});
        QElapsedTimer sinceShown;
        sinceShown.start();
        int done = 0;
        tally = importer.Import(
            paths_,
            [&](const ImportedFile& file) {
                if (file.kind != ImportedFile::Imported || file.warned) {
                    if (notableCount++ < NotableLines) {
                        notable << file.line;
                    }
                }
                ++done;
                if (sinceShown.elapsed() >= ProgressMilliseconds) {
                    emit Progressed(done);
                    sinceShown.restart();
                }
            },
            &cancel_);
    } catch (const std::exception& e) {
        error = DescribeError(e);
    }
    emit Finished(tally, notable, notableCount, error);
}

} // namespace vysledky
