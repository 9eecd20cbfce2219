#pragma once

#include <stdexcept>
#include <string>

// The one error type of file operations: a numeric code with its standard message.
class IoError : public std::runtime_error {
  public:
    enum Code : int {
        FileNotFound = 2,
        AccessDenied = 5,
        ReadPastEnd = 100,
        DiskFull = 101,
        FileNotOpen = 103,
    };

    explicit IoError(int code);
    IoError(int code, const std::string& message);

    int code() const { return code_; }

    // Maps an errno value of a failed open, read or write to the error users are shown.
    static IoError fromErrno(int errnoValue);

  private:
    int code_;
};
