#pragma once

#include "bankproblems.h"
#include "examshape.h"
#include "moodlexml.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>

namespace mkpackage {

// The settings a CSV table given in place of a JSON bank needs.
struct PackageSettings {
    QString title;
    int language = 0;
    QStringList flags;
    int forms = 1;
    std::uint32_t seed = 1;
    std::optional<formats::SectionedShape> examShape = std::nullopt;
};

struct BuildRequest {
    // A JSON bank; a CSV table or a GIFT file together with `settings`; a Moodle XML file, with
    // `settings` unless mkpackage wrote it
    QString bank;
    QString package;
    std::uint8_t scrambleKey = 0;
    PackageSettings settings;
    QString pictures;       // where the pictures are; empty: beside the bank
    AreaMapping areas = {}; // the area of each category of a Moodle XML or GIFT bank by name
};

// Builds the package of a bank and returns the summary to print: the settings, the records, the
// pictures (saying which are missing beside the bank) and each form's areas and answer slots.
// Nothing is written when there is an error, nor over any file the build reads.
std::string BuildPackage(const BuildRequest& request, BankProblems& problems);

bool IsCsvTable(const QString& path);
// A bank of another program's questions: Moodle XML or GIFT.
bool IsQuestionBank(const QString& path);
bool IsMoodleXml(const QString& path);

} // namespace mkpackage
