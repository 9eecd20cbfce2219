#pragma once

#include "bankproblems.h"
#include "packageloader.h"

#include <QString>

#include <cstdint>

namespace mkpackage {

// Reads every form and every record of a package with the test runner's reader, so that a file
// the runner refuses (one that cannot be a package by its layout, or ends inside a record) is
// an error here too, naming the place.
formats::WholePackage ReadWholePackage(const QString& path, std::uint8_t scrambleKey,
                                       BankProblems& problems);

} // namespace mkpackage
