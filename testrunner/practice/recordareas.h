#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testrunner {

// The area of every question record of the package, by record number; 0 marks an empty record.
// Only the records' lengths are read, never their texts. The list ends before a record the file
// does not hold whole, and at the last number a form can ask for.
std::vector<std::uint8_t> ReadRecordAreas(const std::string& path);

} // namespace testrunner
