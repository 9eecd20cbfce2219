#pragma once

#include "gradebook.h"
#include "packageinfo.h"
#include "resultfiles.h"

#include <QString>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace vysledky {

struct ImportedFile {
    enum Kind { Imported, Flagged, AlreadyThere, Refused } kind = Refused;
    std::string path; // as the walk found it
    QString line;     // what the user is told about this file
    bool warned = false;
};

struct ImportTally {
    std::array<int, 4> counts{}; // by ImportedFile::Kind
    int warned = 0;
    bool cancelled = false;

    int Count(ImportedFile::Kind kind) const { return counts[static_cast<std::size_t>(kind)]; }
};

// A batch is stored after this many files or this long, whichever comes first: large ones write
// each page of the gradebook fewer times, small ones let a window show its progress and lose
// little when the gradebook cannot be written (a full disk).
struct ImportBatches {
    std::size_t files = 1000;
    std::chrono::milliseconds time{2000};
};

// Imports result files and folders into the gradebook in batches, each stored in one
// transaction; a file that is refused stops nothing else, and memory does not grow with the
// number of files.
class Importer {
  public:
    using Report = std::function<void(const ImportedFile&)>;

    Importer(Gradebook& gradebook, std::uint8_t scrambleKey, const PackageInfo* package,
             ImportBatches batches = {})
        : gradebook_(gradebook), scrambleKey_(scrambleKey), package_(package), batches_(batches) {}

    // `report` hears of each file once its batch is stored, in the order of the walk. `cancel`
    // is asked before each file: a cancelled import keeps the batches stored before, whole. When
    // a batch cannot be stored, `report` hears of each of its files and of the next batch's, read
    // meanwhile, as refused, and the error is thrown: the batches before are stored, the files
    // after these not read.
    ImportTally Import(const std::vector<std::string>& paths, const Report& report = {},
                       const std::atomic<bool>* cancel = nullptr);

  private:
    struct Pending;
    Pending prepare(const std::string& path) const;
    using Task = std::future<std::vector<Pending>>; // files read and decoded beside the walk
    std::vector<Pending> prepared(const std::vector<FoundEntry>& entries) const;
    static std::vector<Pending> taken(std::vector<Task>& read);
    static void notStored(std::vector<Pending> batch, const QString& reason, ImportTally& tally,
                          const Report& report);
    void store(std::vector<Task>& read, ImportTally& tally, const Report& report);

    Gradebook& gradebook_;
    std::uint8_t scrambleKey_;
    const PackageInfo* package_;
    ImportBatches batches_;
};

// The files a walk of `paths` comes upon, for a progress bar; stops early when cancelled.
int CountResultFiles(const std::vector<std::string>& paths,
                     const std::atomic<bool>* cancel = nullptr);

} // namespace vysledky
