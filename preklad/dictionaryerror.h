#pragma once

#include <stdexcept>
#include <string>

namespace preklad {

inline constexpr const char* StartupErrorCaption = "chyba";
inline constexpr const char* StartupErrorText = "Nenalezena knihovna DLL. Program bude ukončen";

// The dictionary cannot be used; what() is the text users are shown.
class DictionaryError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A start-up error that says what is wrong, ending like the one for a missing file.
inline DictionaryError StartupError(const std::string& problem) {
    return DictionaryError(problem + ". Program bude ukončen");
}

// An index whose bytes disagree with their checksums, with each other or with the dictionary's
// text (a forged index, or a dictionary rewritten while it is open). It is never used again: the
// dictionary reads its file whole and sorts it instead.
class IndexCorruption : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace preklad
