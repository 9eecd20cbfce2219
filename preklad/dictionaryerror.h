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

// Why the folder of the indexes cannot be used, or an index not stored in it; the window and the
// command line word it.
struct IndexProblem {
    enum class Kind { None, FolderUnusable, NotStored };
    enum class Cause { SystemError, Link, OtherOwner, OpenToOthers, NoFolder };
    Kind kind = Kind::None;
    Cause cause = Cause::SystemError;
    std::string folder;
    int systemError = 0; // the errno value of a SystemError
};

// An index whose bytes disagree with their checksums, with each other or with the dictionary's
// text (a forged index, or a dictionary rewritten while it is open). It is never used again: the
// dictionary reads its file whole and sorts it instead.
class IndexCorruption : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace preklad
