/*
 * Works out how many positions the test forms of a package have, and checks and describes the
 * forms and records against that count. PositionsPerForm takes it from formats::ExamShapeOf, and
 * DescribePositions, CheckFormPositions and DescribeForm all go by it. WarnAboutUnreportedAreas
 * looks only at the flags and the records' areas. Problems are added to a BankProblems list as
 * errors or warnings.
 */
#include "testforms.h"

#include "examshape.h"
#include "texts.h"

#include <QStringList>

#include <array>

namespace mkpackage {

int PositionsPerForm(const formats::PackageHeader& header) {
    return formats::ExamShapeOf(header).positions;
}

QString DescribePositions(const formats::PackageHeader& header) {
    // A stated exam shape is described by its sections and positions. Otherwise the count alone
    // picks the text, so any count but 50 or 150 is described as the 170-position full test.
    if (header.Shape) {
        return mkpackage::Texts::tr("zkouška po oddílech %1 (examShape), pozic: %2")
            .arg(QString::fromStdString(formats::ShapeText(*header.Shape)))
            .arg(header.Shape->positions);
    }
    switch (PositionsPerForm(header)) {
    case 50:
        return mkpackage::Texts::tr("školní zkouška (shortTest, classExam) má 50 pozic");
    case 150:
        return mkpackage::Texts::tr("krátký test (shortTest) má 150 pozic");
    default:
        return mkpackage::Texts::tr("plný test má 170 pozic");
    }
}

void CheckFormPositions(const formats::PackageContents& contents, BankProblems& problems) {
    const int positions = PositionsPerForm(contents.header);
    // Only the first `positions` entries of each form are checked. A number outside the records,
    // negative or too large, is passed over; only an existing record of area 0 is an error, placed
    // e.g. as "forms[0].questions[12]".
    for (std::size_t f = 0; f < contents.forms.size(); ++f) {
        for (int p = 0; p < positions; ++p) {
            const auto number = contents.forms[f].QuestionNumbers[static_cast<std::size_t>(p)];
            if (number >= 0 && static_cast<std::size_t>(number) < contents.records.size() &&
                contents.records[static_cast<std::size_t>(number)].Area == 0) {
                problems.error(QString("forms[%1].questions[%2]").arg(f).arg(p),
                               mkpackage::Texts::tr("záznam %1 je prázdný"), {number});
            }
        }
    }
}

void WarnAboutUnreportedAreas(std::uint8_t flags, const std::vector<formats::DataRecord>& records,
                              const RecordPlaces& places, BankProblems& problems) {
    // The names of the report (TEST.DAT): domains name areas 1 to 3 and leave 4 to 6 without a
    // name, phases name 1 to 6; both report no area above 6.
    const int named = (flags & formats::pfDomainAreas) != 0  ? 3
                      : (flags & formats::pfPhaseAreas) != 0 ? 6
                                                             : 10;
    // Counts the records of each area and keeps the index of the first one, so each warning points
    // at that record's area cell.
    std::array<int, 256> count{};
    std::array<std::size_t, 256> first{};
    for (std::size_t r = 0; r < records.size(); ++r) {
        // Post-increment: first is set only while the count was still 0, so it holds the earliest
        // record of the area.
        if (count[records[r].Area]++ == 0) {
            first[records[r].Area] = r;
        }
    }
    // With neither flag set, named is 10 and the loop below checks no area, so this text goes
    // unused. With domainAreas set it says domainAreas even when phaseAreas is set too, matching
    // named = 3.
    const QString naming = (flags & formats::pfDomainAreas) != 0 ? "domainAreas" : "phaseAreas";
    // E.g. with domainAreas, areas 4 to 10 are checked: 4 to 6 are warned as unnamed, 7 to 10 as
    // missing from the report.
    for (int area = named + 1; area <= 10; ++area) {
        if (count[static_cast<std::size_t>(area)] == 0) {
            continue;
        }
        const QString place = places.of(first[static_cast<std::size_t>(area)], AreaField);
        if (area <= 6) {
            problems.warning(
                place,
                mkpackage::Texts::tr("oblast %1 (otázek: %n): s %2 pojmenuje zpráva o testu "
                                     "jen oblasti 1 až %3, oblast %1 v ní bude bez jména",
                                     nullptr, count[static_cast<std::size_t>(area)]),
                {area, naming, named});
        } else {
            problems.warning(
                place,
                mkpackage::Texts::tr("oblast %1 (otázek: %n): s %2 ukáže zpráva o testu jen "
                                     "oblasti 1 až 6, oblast %1 v ní chybí",
                                     nullptr, count[static_cast<std::size_t>(area)]),
                {area, naming});
        }
    }
}

std::string DescribeForm(const formats::TestForm& form, int positions,
                         const std::vector<formats::DataRecord>& records) {
    std::array<int, 256> perArea{};
    std::array<int, 4> perSlot{};
    // The record number is converted to size_t, so a negative number becomes huge, fails the bound
    // check and counts toward no area.
    for (int p = 0; p < positions; ++p) {
        const auto number =
            static_cast<std::size_t>(form.QuestionNumbers[static_cast<std::size_t>(p)]);
        if (number < records.size()) {
            ++perArea[records[number].Area];
        }
        const std::uint8_t key = form.AnswerKeys[static_cast<std::size_t>(p)];
        // Keys 0 to 3 are slots 1 to 4 in the message; any other key is left out of the slot
        // counts.
        if (key < 4) {
            ++perSlot[key];
        }
    }
    QStringList areas;
    // Starts at 1, so empty records of area 0 never show. Areas without questions are left out
    // too, giving e.g. "oblast 1: 17, oblast 2: 17".
    for (std::size_t area = 1; area < perArea.size(); ++area) {
        if (perArea[area] > 0) {
            areas << mkpackage::Texts::tr("oblast %1: %2").arg(area).arg(perArea[area]);
        }
    }
    return mkpackage::Texts::tr("%1; správná odpověď na místě 1: %2, 2: %3, 3: %4, 4: %5")
        .arg(areas.join(", "))
        .arg(perSlot[0])
        .arg(perSlot[1])
        .arg(perSlot[2])
        .arg(perSlot[3])
        .toStdString();
}

} // namespace mkpackage
