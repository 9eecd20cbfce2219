#pragma once

#include <stdexcept>
#include <string>

// The one error type of file operations: a numeric code with its standard message, and the path
// of the file it concerns (empty when none is known). The programs put the path and the reason
// together in the language of their interface.
class IoError : public std::runtime_error {
  public:
    enum Code : int {
        FileNotFound = 2,
        AccessDenied = 5,
        ReadPastEnd = 100,
        DiskFull = 101,
        FileNotOpen = 103,
        // Beyond the classic codes, which are also errno values: a FIFO, a device or a socket
        // where a file is expected.
        NotRegularFile = 1000,
    };

    explicit IoError(int code, std::string path = {});
    IoError(int code, const std::string& message, std::string path);

    int code() const { return code_; }
    const std::string& path() const { return path_; }
    // True when what() is the standard message of code(), not a text of the system.
    bool hasStandardMessage() const;

    // The standard English message of a code, or an empty text for a code without one.
    static std::string StandardMessage(int code);
    // Maps an errno value of a failed open, read or write to the error users are shown.
    static IoError fromErrno(int errnoValue, std::string path = {});
    // The errno value it was made from, or 0.
    int systemError() const { return systemError_; }

  private:
    static IoError mapped(int errnoValue, std::string path);

    int code_;
    std::string path_;
    int systemError_ = 0;
};
