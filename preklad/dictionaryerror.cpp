/*
 * Builds the note that DictionaryError hands to std::runtime_error as what(), while the reason,
 * subject and errno stay in fields of their own.
 */
#include "dictionaryerror.h"

#include <cstring>

namespace preklad {

namespace {

std::string note(DictionaryError::Reason reason, const std::string& subject, int systemError) {
    using Reason = DictionaryError::Reason;
    static const char* const notes[] = {
        "dictionary missing",          "unknown encoding",   "encoding unusable",
        "no collation for the locale", "dictionary too big", "not a regular file",
        "dictionary unreadable",       "no memory to load",  "no memory to sort",
    };
    // The array is indexed by the enumerator's position, so its nine notes must stay in the order
    // of Reason.
    std::string text = notes[static_cast<int>(reason)];
    if (!subject.empty()) {
        text += ": " + subject;
    }
    // Only Unreadable carries an errno; for every other reason systemError is 0 and is not shown.
    if (reason == Reason::Unreadable) {
        text += std::string(" (") + std::strerror(systemError) + ")";
    }
    return text;
}

} // namespace

// The base is built before any member, so note reads subject before subject_ takes it by move.
DictionaryError::DictionaryError(Reason reason, std::string subject, int systemError)
    : std::runtime_error(note(reason, subject, systemError)), reason_(reason),
      subject_(std::move(subject)), systemError_(systemError) {}

} // namespace preklad
