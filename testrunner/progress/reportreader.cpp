#include "reportreader.h"

#include "binaryfile.h"
#include "package.h"
#include "testreport.h"

#include <array>
#include <set>

namespace testrunner {

namespace {

// The report texts of both interface languages, as the program writes them.
struct ReportLanguage {
    const char* code;
    std::string_view testDoneOn;
    std::string_view ratiosHeader;
    std::string_view chapter;
};

constexpr std::array<ReportLanguage, 2> Languages = {{
    {"cs", "Test vykonán dne:", "Poměry správných odpovědí - po oblastech", "Kapitola"},
    {"en", "Test taken on:", "Share of correct answers - by area", "Chapter"},
}};

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::vector<ReportLine> splitLines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::vector<ReportLine> lines;
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.push_back({++number, std::string(line)});
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

const ReportLanguage* headingLanguage(std::string_view line) {
    for (const ReportLanguage& language : Languages) {
        if (line.starts_with(language.testDoneOn)) {
            return &language;
        }
    }
    return nullptr;
}

bool isRatiosHeader(std::string_view line) {
    for (const ReportLanguage& language : Languages) {
        if (trimmed(line) == language.ratiosHeader) {
            return true;
        }
    }
    return false;
}

void nameArea(AreaScore& score) {
    struct Table {
        AreaKind kind;
        std::uint8_t flags;
    };
    for (const Table table : {Table{AreaKind::Chapter, 0}, Table{AreaKind::Phase, pfPhaseAreas},
                              Table{AreaKind::Domain, pfDomainAreas}}) {
        const auto names = ReportAreaNames(table.flags);
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (score.name == names[i]) {
                score.kind = table.kind;
                // The empty name is shared by three domain areas: its number stays unknown.
                score.area = score.name.empty() ? 0 : static_cast<int>(i) + 1;
                return;
            }
        }
    }
}

// "Kapitola 10 + 13: 66%" of either language; empty for any other line.
std::optional<AreaScore> readAreaLine(std::string_view line) {
    line = trimmed(line);
    for (const ReportLanguage& language : Languages) {
        if (!line.starts_with(language.chapter)) {
            continue;
        }
        std::string_view rest = line.substr(language.chapter.size());
        if (rest.starts_with(' ')) {
            rest.remove_prefix(1);
        }
        const auto colon = rest.rfind(':');
        if (colon == std::string_view::npos) {
            return std::nullopt;
        }
        std::string_view percent = trimmed(rest.substr(colon + 1));
        if (!percent.ends_with('%')) {
            return std::nullopt;
        }
        percent = trimmed(percent.substr(0, percent.size() - 1));
        if (percent.empty() || percent.size() > 3 ||
            percent.find_first_not_of("0123456789") != std::string_view::npos) {
            return std::nullopt;
        }
        AreaScore score;
        score.name = std::string(trimmed(rest.substr(0, colon)));
        score.percent = std::stoi(std::string(percent));
        if (score.percent > 100) {
            return std::nullopt;
        }
        nameArea(score);
        return score;
    }
    return std::nullopt;
}

// A report names at most the ten areas of the largest table; a file names at most a few areas
// the tables do not know. Beyond that a line is not taken, so that a damaged or crafted file
// cannot grow the chart without end.
constexpr std::size_t MaxAreasPerReport = 10;
constexpr std::size_t MaxUnknownAreas = 10;

bool alreadyListed(const Attempt& attempt, const AreaScore& score) {
    for (const AreaScore& listed : attempt.areas) {
        if (!score.name.empty() && listed.name == score.name) {
            return true;
        }
    }
    return false;
}

// The order the file's own slash dates prove, when they agree.
DayOrder fileDayOrder(const std::vector<Attempt>& attempts, DayOrder fallback) {
    std::optional<DayOrder> proven;
    for (const Attempt& attempt : attempts) {
        if (const auto order = ProvenDayOrder(attempt.dateText)) {
            if (proven && *proven != *order) {
                return fallback;
            }
            proven = order;
        }
    }
    return proven.value_or(fallback);
}

} // namespace

ReportHistory ReadTestReports(std::string_view text, DayOrder ambiguousDates) {
    ReportHistory history;
    Attempt* open = nullptr; // the report whose lines are being read
    std::set<std::string> unknownNames;
    const auto takes = [&open, &unknownNames](const AreaScore& score) {
        if (alreadyListed(*open, score) || open->areas.size() >= MaxAreasPerReport) {
            return false;
        }
        if (score.kind != AreaKind::Unknown || unknownNames.count(score.name) != 0) {
            return true;
        }
        return unknownNames.size() < MaxUnknownAreas && unknownNames.insert(score.name).second;
    };
    for (ReportLine& line : splitLines(text)) {
        if (const ReportLanguage* language = headingLanguage(line.text)) {
            Attempt& attempt = history.attempts.emplace_back();
            attempt.language = language->code;
            attempt.dateText = std::string(
                trimmed(std::string_view(line.text).substr(language->testDoneOn.size())));
            attempt.heading = std::move(line);
            open = &attempt;
        } else if (trimmed(line.text).empty()) {
            open = nullptr; // an empty line ends a report
        } else if (!open) {
            history.foreignLines.push_back(std::move(line));
        } else if (isRatiosHeader(line.text)) {
            continue;
        } else if (auto score = readAreaLine(line.text); score && takes(*score)) {
            open->areas.push_back(std::move(*score));
        } else {
            open->unreadLines.push_back(std::move(line));
        }
    }
    const DayOrder order = fileDayOrder(history.attempts, ambiguousDates);
    for (Attempt& attempt : history.attempts) {
        attempt.date = ParseReportDate(attempt.dateText, order);
    }
    return history;
}

std::string ReadReportFile(const std::string& path, std::uint64_t limit) {
    BinaryFile file(path, BinaryFile::Mode::Read);
    const std::uint64_t start = file.size() > limit ? file.size() - limit : 0;
    std::string text(file.size() - start, '\0');
    file.seek(start);
    file.read(text.data(), text.size());
    return text;
}

bool SameArea(const AreaScore& a, const AreaScore& b) {
    return a.kind == b.kind && a.name == b.name;
}

} // namespace testrunner
