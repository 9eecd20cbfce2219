#pragma once

#include "bankproblems.h"

#include <QString>

#include <cstdint>
#include <string>

namespace mkpackage {

struct ExtractRequest {
    QString package;
    QString bank;
    QString csv; // empty: the records go into the bank
    std::uint8_t scrambleKey = 0;
};

// Writes the bank of an existing package so that building it gives the package's bytes again.
// What the bank cannot keep (bytes no program reads) and what it needs before it builds are
// warnings. Returns the summary to print; nothing is written when there is an error.
std::string ExtractBank(const ExtractRequest& request, BankProblems& problems);

} // namespace mkpackage
