#pragma once

#include "package.h"

#include <string>
#include <vector>

namespace formats {

// Everything a package file holds, in a form that is easy to build in code.
struct PackageContents {
    PackageHeader header; // FormCount is taken from forms.size()
    std::vector<TestForm> forms;
    std::vector<DataRecord> records; // Area 0 writes an empty record
};

// The exact inverse of the reader; used by mkpackage and by the tests.
std::string EncodePackage(const PackageContents& contents, std::uint8_t scrambleKey);

} // namespace formats
