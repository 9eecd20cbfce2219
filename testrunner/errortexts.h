#pragma once

#include "ioerror.h"
#include "package.h"

#include <QString>

#include <exception>
#include <stdexcept>
#include <string>

namespace testrunner {

// A question of a run that could not be read: the package changed while the run went on.
class QuestionReadError : public std::runtime_error {
  public:
    explicit QuestionReadError(formats::UnreadableQuestion question)
        : std::runtime_error(question.error.what()), question_(std::move(question)) {}

    const formats::UnreadableQuestion& question() const { return question_; }

  private:
    formats::UnreadableQuestion question_;
};

// A file as the user knows it: its name when it lies in the current folder, else its whole path.
QString DisplayName(const std::string& path);

// "TEST.DAT: Access denied", in the interface language.
QString FileErrorText(const IoError& error);

// What the error box says about an error that ended an event handler.
QString ErrorText(const std::exception& error);

} // namespace testrunner
