#pragma once

#include "packagewriter.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

// A question bank that cannot become a package; the message names the field and where it is.
class BankError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads a JSON question bank into the contents of a package (see README.md for the format).
PackageContents ParseQuestionBank(const QByteArray& json);
