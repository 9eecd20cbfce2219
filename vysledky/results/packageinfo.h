#pragma once

#include "evaluation.h"
#include "package.h"
#include "resultfile.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vysledky {

// What the reports take from a test package: its header, every test form, and the question
// records its forms use.
struct PackageInfo {
    std::string fileName; // without its folder, as result files record it
    formats::PackageHeader header;
    std::vector<formats::TestForm> forms;
    std::map<std::uint16_t, formats::DataRecord> records;
    ExamRule rule = InferredRule();

    // A result belongs to the package when it records the package's title or file name.
    bool Holds(const formats::ResultRecord& result) const;
    // It records the title or the file name but for spaces or the case of letters, which the
    // runner never changes.
    bool NearlyHolds(const formats::ResultRecord& result) const;
    // The record a form's position asks; nullptr when that record is empty.
    const formats::DataRecord* Record(int form, int position) const;
};

// Reads the package; a package that cannot be read throws IoError.
PackageInfo LoadPackageInfo(const std::string& path, std::uint8_t scrambleKey);

struct FormMatch {
    enum Kind { NoForm, OneForm, SeveralForms } kind = NoForm;
    int form = -1;               // with OneForm
    std::vector<int> candidates; // with SeveralForms
};

// The forms whose answer keys equal the keys the result records at its positions.
FormMatch IdentifyForm(const PackageInfo& package, const formats::ResultRecord& result,
                       int positions);

} // namespace vysledky
