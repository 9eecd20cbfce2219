#pragma once

#include <string>

namespace testrunner {

// testrunner --progress: prints the attempts of the report file as a table, in the language of
// its latest report. 0, or 1 when the file cannot be read. The file is only read.
int PrintProgress(const std::string& path);

} // namespace testrunner
