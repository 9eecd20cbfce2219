/*
 * Turns a package's record areas and flags into three things: the list of areas offered for
 * practice, the text that ends a practice run and the command line that starts one. Area names
 * come from the report's table, which the flags choose. Areas outside that table are labelled with
 * their number.
 */
#include "practiceoffer.h"

#include "progresstexts.h"
#include "systempath.h"
#include "testreport.h"
#include "texts.h"

namespace testrunner {

namespace {

AreaKind kindOf(std::uint8_t flags) {
    // The domain flag wins when both flags are set; with neither, the areas are chapters.
    if (flags & formats::pfDomainAreas) {
        return AreaKind::Domain;
    }
    return flags & formats::pfPhaseAreas ? AreaKind::Phase : AreaKind::Chapter;
}

AreaScore packageArea(std::uint8_t flags, int area) {
    AreaScore score;
    score.kind = kindOf(flags);
    score.area = area;
    const auto names = formats::ReportAreaNames(flags);
    // Area n takes entry n - 1 of the table. Outside the table the area gets kind Unknown and
    // number 0, which callers test so they can add the area's number to the label.
    if (area >= 1 && static_cast<std::size_t>(area) <= names.size()) {
        score.name = names[static_cast<std::size_t>(area) - 1];
    } else {
        score.name = std::to_string(area); // beyond the report's table: the number alone
        score.kind = AreaKind::Unknown;
        score.area = 0;
    }
    return score;
}

} // namespace

PracticeOffer MakePracticeOffer(const std::vector<std::uint8_t>& recordAreas, std::uint8_t flags,
                                const std::vector<WeakArea>& weakest) {
    PracticeOffer offer;
    if (flags & formats::pfClassExam) {
        offer.unavailable = localized(Text::practiceClassExam);
        return offer;
    }
    std::array<int, 11> counts{};
    for (std::uint8_t area : recordAreas) {
        // Index 0 stays unused: empty records (area 0) and areas above 10 are not offered. Areas
        // {0, 3, 3, 7, 12} count two questions for area 3 and one for area 7, listed in that
        // ascending order.
        if (area >= 1 && area <= 10) {
            ++counts[area];
        }
    }
    for (int area = 1; area <= 10; ++area) {
        if (counts[static_cast<std::size_t>(area)] == 0) {
            continue;
        }
        PracticeArea entry;
        entry.area = area;
        const AreaScore score = packageArea(flags, area);
        entry.label = AreaLabel(score);
        if (score.area == 0) {
            entry.label += " (" + localized(Text::progressAreaNumber).arg(area) + ")";
        }
        entry.questions = counts[static_cast<std::size_t>(area)];
        for (const WeakArea& weak : weakest) {
            // An area without a name is never marked weak.
            entry.weak = entry.weak || (!score.name.empty() && SameArea(weak.score, score));
        }
        offer.areas.push_back(entry);
    }
    if (offer.areas.empty()) {
        offer.unavailable = localized(Text::practiceNoQuestions);
    }
    return offer;
}

QString PracticeSummaryText(const PracticePlan& plan,
                            const std::array<std::uint8_t, formats::MaxPositions>& given,
                            std::uint8_t flags) {
    QStringList lines{localized(Text::practiceSummary)};
    for (const AreaResult& result : PracticeResults(plan, given)) {
        AreaScore score = packageArea(flags, result.area);
        QString label = AreaLabel(score);
        if (score.area == 0) {
            label += " (" + localized(Text::progressAreaNumber).arg(result.area) + ")";
        }
        lines
            << localized(Text::practiceSummaryLine).arg(label).arg(result.right).arg(result.asked);
    }
    return lines.join("\n");
}

QStringList PracticeArguments(const std::set<int>& areas, int limit, std::uint8_t scrambleKey,
                              const std::string& packagePath) {
    // The set gives each area once, in ascending order. Areas {3, 7}, limit 30 and key 90 give
    // --practice 3,7 --limit 30 --scramble-key 90, then `--` and the path. The `--` closes the
    // options before the path.
    QStringList numbers;
    for (int area : areas) {
        numbers << QString::number(area);
    }
    return {"--practice",
            numbers.join(","),
            "--limit",
            QString::number(limit),
            "--scramble-key",
            QString::number(scrambleKey),
            "--",
            PathText(packagePath)};
}

} // namespace testrunner
