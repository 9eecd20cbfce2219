#pragma once

#include <stdexcept>
#include <string>

namespace preklad {

// Why the dictionary cannot be used. The window and the command line word it in the user's
// language; what() is a note for developers.
class DictionaryError : public std::runtime_error {
  public:
    enum class Reason {
        Missing,          // subject: the path of no file, or of a folder
        UnknownEncoding,  // subject: the encoding's name
        UnusableEncoding, // subject: the encoding's name
        NoCollation,      // subject: the locale
        TooBig,           // subject: the path, when known
        NotRegularFile,   // subject: the path
        Unreadable,       // subject: the path; systemError: the errno value
        NoMemoryToLoad,   // subject: the path
        NoMemoryToSort,
    };

    explicit DictionaryError(Reason reason, std::string subject = {}, int systemError = 0);

    Reason reason() const { return reason_; }
    const std::string& subject() const { return subject_; }
    int systemError() const { return systemError_; }
    // Whether the program ends after it: every reason but the sorting of the other direction.
    bool endsProgram() const { return reason_ != Reason::NoMemoryToSort; }

  private:
    Reason reason_;
    std::string subject_;
    int systemError_;
};

} // namespace preklad
