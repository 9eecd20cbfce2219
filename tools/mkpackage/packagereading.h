#pragma once

#include "bankproblems.h"
#include "packagewriter.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace mkpackage {

struct WholePackage {
    PackageContents contents;
    // Where each record starts in the file, and one entry for the end of the last.
    std::vector<std::uint64_t> recordOffsets;
};

// Reads every form and every record of a package with the test runner's reader, so that a file
// the runner refuses (one that cannot be a package by its layout, or ends inside a record) is
// an error here too, naming the place.
WholePackage ReadWholePackage(const QString& path, std::uint8_t scrambleKey,
                              BankProblems& problems);

} // namespace mkpackage
