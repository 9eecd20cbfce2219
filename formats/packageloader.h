#pragma once

#include "packagewriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace formats {

// A whole package read with the runner's cursor: what the runner refuses is refused here too.
struct WholePackage {
    PackageContents contents;
    // Where each record starts in the file, and one entry for the end of the last.
    std::vector<std::uint64_t> recordOffsets;
    // The file goes on after record MaxRecords - 1, the last one a cursor can reach.
    bool bytesAfterLastRecord = false;
};

// Reads the header, every test form and every record up to the end of the file into `whole`.
// Throws NotAPackageError or IoError; `whole` then holds what was read before the failure, so
// that its records tell where it stopped. An empty record is read without texts.
void LoadWholePackage(const std::string& path, std::uint8_t scrambleKey, WholePackage& whole);

} // namespace formats
