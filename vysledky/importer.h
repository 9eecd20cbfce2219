#pragma once

#include "gradebook.h"
#include "packageinfo.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vysledky {

struct ImportedFile {
    enum Kind { Imported, Flagged, AlreadyThere, Refused } kind = Refused;
    QString path;
    QString line; // what the user is told about this file
};

// Imports result files and folders into the gradebook, each file on its own: a file that is
// refused stops nothing else. `report` hears of each file as soon as it is done.
class Importer {
  public:
    Importer(Gradebook& gradebook, std::uint8_t scrambleKey, const PackageInfo* package)
        : gradebook_(gradebook), scrambleKey_(scrambleKey), package_(package) {}

    std::vector<ImportedFile> Import(const QStringList& paths,
                                     const std::function<void(const ImportedFile&)>& report = {});

  private:
    ImportedFile importFile(const std::string& path);

    Gradebook& gradebook_;
    std::uint8_t scrambleKey_;
    const PackageInfo* package_;
};

bool AnyRefused(const std::vector<ImportedFile>& files);

} // namespace vysledky
