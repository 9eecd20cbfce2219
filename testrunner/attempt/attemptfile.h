#pragma once

#include "savedattempt.h"

#include <cstdint>
#include <optional>
#include <string>

namespace testrunner {

// The run in progress of the working folder, beside TEST.DAT.
inline const std::string AttemptFile = "ATTEMPT.DAT";

// Why a stored attempt cannot be continued with the package now open.
enum class AttemptProblem {
    None,
    NotAFile,       // a folder, a device or anything but a regular file at its name
    Link,           // a link at its name, which is never followed
    Unreadable,     // it cannot be read
    OtherVersion,   // written by another version of the program
    Damaged,        // cut short, changed or forged
    OtherPackage,   // taken from another package file
    ChangedPackage, // the package file's bytes changed since
    OtherForm,      // another form, or another kind of run than this package gives
};

struct StoredAttempt {
    std::optional<SavedAttempt> attempt; // empty with a problem, or when there is none
    AttemptProblem problem = AttemptProblem::None;

    bool found() const { return attempt.has_value() || problem != AttemptProblem::None; }
};

// The package file's identity; throws IoError when it cannot be read.
PackageIdentity IdentifyPackage(const std::string& path);

// Reads the attempt stored at `path`: none when nothing is there.
StoredAttempt LoadAttempt(const std::string& path);

// Replaces the stored attempt with the one safe writer: a kill leaves the old or the new state.
// Throws IoError.
void StoreAttempt(const std::string& path, const SavedAttempt& attempt);

// Removes the stored attempt (a link there itself, never its target); nothing there, or a folder
// or device that is not ours to remove, is left alone. Throws IoError.
void DiscardAttempt(const std::string& path);

// What stands in the way of continuing `attempt` on the package `package`, whose header has
// `formCount` forms and is a class exam or not; a form asked for on the command line must be the
// attempt's.
AttemptProblem CheckAttempt(const SavedAttempt& attempt, const PackageIdentity& package,
                            int formCount, bool classExam, int positions,
                            std::optional<int> requestedForm);

} // namespace testrunner
