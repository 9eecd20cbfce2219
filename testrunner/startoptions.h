#pragma once

#include "buildkey.h"
#include "practiceplan.h"
#include "scramble.h"
#include "systempath.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace testrunner {

struct StartOptions {
    // The system's bytes, as the command line or the file dialog gave them: a name that is not
    // valid UTF-8 still opens. Empty: ask for a package when start-up runs.
    std::string packagePath;
    std::optional<int> formIndex; // empty: a form chosen at random
    std::uint8_t scrambleKey = DefaultScrambleKey;
    int startDelayMs = 1000; // the deferred start-up; tests shorten it
    // --practice AREAS [--limit N]: a practice run of these areas right after start-up.
    std::optional<std::set<int>> practiceAreas;
    int practiceLimit = DefaultPracticeQuestions;
    // --progress [TEST.DAT]: print the attempts of the report file instead of opening a window.
    bool progress = false;
    std::string reportPath = "TEST.DAT";
};

// Reads the command line into `options`. --help and --version print and end the program; a
// usage error is printed and gives false.
bool ParseStartOptions(int argc, char** argv, StartOptions& options);

} // namespace testrunner
