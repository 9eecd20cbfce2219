#include "reportreader.h"

#include "binaryfile.h"
#include "package.h"
#include "testreport.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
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
    for (const Table table :
         {Table{AreaKind::Chapter, 0}, Table{AreaKind::Phase, formats::pfPhaseAreas},
          Table{AreaKind::Domain, formats::pfDomainAreas}}) {
        const auto names = formats::ReportAreaNames(table.flags);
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

// Longer than any name of the tables, and short enough for a column and a legend.
constexpr std::size_t MaxAreaName = 40;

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
        if (score.name.size() > MaxAreaName) {
            return std::nullopt;
        }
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

// Takes the lines of a file one by one and keeps the latest reports.
class ReportParser {
  public:
    void line(std::int64_t number, std::string_view text, std::uint64_t length);
    ReportHistory finish();

  private:
    bool takes(const AreaScore& score);
    void unread(std::int64_t number, std::string_view text, std::uint64_t length,
                bool date = false);
    void noteDayOrder(const std::string& language, std::string_view dateText);

    std::deque<Attempt> attempts_;
    bool open_ = false; // the last attempt's lines are being read
    std::set<std::string> unknownNames_;
    ReportHistory history_;
    // The order each language's own slash dates prove in the file; empty when they disagree.
    std::map<std::string, std::optional<DayOrder>> proven_;
};

void ReportParser::line(std::int64_t number, std::string_view text, std::uint64_t length) {
    const bool whole = length == text.size();
    if (const ReportLanguage* language = headingLanguage(text)) {
        if (attempts_.size() == MaxAttemptsKept) {
            attempts_.pop_front();
            ++history_.skippedReports;
        }
        Attempt& attempt = attempts_.emplace_back();
        attempt.language = language->code;
        attempt.dateText = std::string(trimmed(text.substr(language->testDoneOn.size())));
        attempt.heading = {number, std::string(text), length};
        noteDayOrder(attempt.language, attempt.dateText);
        if (!ParseReportDate(attempt.dateText, DayOrder::DayFirst) &&
            !ParseReportDate(attempt.dateText, DayOrder::MonthFirst)) {
            unread(number, attempt.dateText, attempt.dateText.size(), true);
        }
        open_ = true;
    } else if (whole && trimmed(text).empty()) {
        open_ = false; // an empty line ends a report
    } else if (!open_) {
        unread(number, text, length);
    } else if (whole && isRatiosHeader(text)) {
        return;
    } else if (auto score = whole ? readAreaLine(text) : std::nullopt; score && takes(*score)) {
        attempts_.back().areas.push_back(std::move(*score));
    } else {
        unread(number, text, length);
    }
}

bool ReportParser::takes(const AreaScore& score) {
    const Attempt& open = attempts_.back();
    if (alreadyListed(open, score) || open.areas.size() >= MaxAreasPerReport) {
        return false;
    }
    if (score.kind != AreaKind::Unknown || unknownNames_.count(score.name) != 0) {
        return true;
    }
    return unknownNames_.size() < MaxUnknownAreas && unknownNames_.insert(score.name).second;
}

void ReportParser::unread(std::int64_t number, std::string_view text, std::uint64_t length,
                          bool date) {
    ++history_.unreadCount;
    if (history_.unreadLines.size() < UnreadLinesKept) {
        history_.unreadLines.push_back({number, std::string(text), length, date});
    }
}

void ReportParser::noteDayOrder(const std::string& language, std::string_view dateText) {
    if (const auto order = ProvenDayOrder(dateText)) {
        const auto [known, first] = proven_.try_emplace(language, order);
        if (!first && known->second != order) {
            known->second = std::nullopt;
        }
    }
}

ReportHistory ReportParser::finish() {
    ReportHistory history = std::move(history_);
    for (Attempt& attempt : attempts_) {
        const auto proven = proven_.find(attempt.language);
        const DayOrder order = proven != proven_.end() && proven->second
                                   ? *proven->second
                                   : LanguageDayOrder(attempt.language);
        // A date that proves its order is read in it, so a date is readable in either order
        // or unread from the start, whichever reports are kept.
        attempt.date =
            ParseReportDate(attempt.dateText, ProvenDayOrder(attempt.dateText).value_or(order));
        AreaScore* previous = nullptr;
        for (AreaScore& score : attempt.areas) {
            // The unnamed domain areas are told apart by their order in the report.
            if (score.kind == AreaKind::Domain && score.name.empty()) {
                score.unnamed = previous ? previous->unnamed + 1 : 1;
                previous = &score;
            }
        }
        history.attempts.push_back(std::move(attempt));
    }
    return history;
}

// Cuts a file into lines as its pieces come, keeping the first bytes of each line and its
// length; CR LF and LF end a line, and a byte-order mark before the first is dropped.
class LineSplitter {
  public:
    explicit LineSplitter(ReportParser& parser) : parser_(parser) {}

    void feed(std::string_view piece) {
        while (!piece.empty()) {
            const auto end = piece.find('\n');
            append(piece.substr(0, end));
            if (end == std::string_view::npos) {
                return;
            }
            emit();
            piece.remove_prefix(end + 1);
        }
    }
    void finish() {
        if (length_ > 0) {
            emit(); // the last line, without its line end
        }
    }

  private:
    void append(std::string_view part) {
        if (part.empty()) {
            return;
        }
        if (head_.size() < MaxLineKept + 1) {
            head_.append(part.substr(0, MaxLineKept + 1 - head_.size()));
        }
        length_ += part.size();
        endsWithCr_ = part.back() == '\r';
    }
    void emit() {
        std::uint64_t length = length_ - (endsWithCr_ ? 1 : 0);
        std::string_view text = head_;
        if (++number_ == 1 && text.starts_with("\xEF\xBB\xBF")) {
            text.remove_prefix(3);
            length -= 3;
        }
        parser_.line(number_, text.substr(0, std::min<std::uint64_t>(length, MaxLineKept)), length);
        head_.clear();
        length_ = 0;
        endsWithCr_ = false;
    }

    ReportParser& parser_;
    std::int64_t number_ = 0;
    std::string head_;
    std::uint64_t length_ = 0;
    bool endsWithCr_ = false;
};

} // namespace

ReportHistory ReadTestReports(std::string_view text) {
    ReportParser parser;
    LineSplitter lines(parser);
    lines.feed(text);
    lines.finish();
    return parser.finish();
}

ReportHistory ReadReportHistory(const std::string& path, const ReadProgress& progress) {
    constexpr std::size_t PieceSize = 1 << 20;
    BinaryFile file(path, BinaryFile::Mode::Read);
    ReportParser parser;
    LineSplitter lines(parser);
    std::string piece(PieceSize, '\0');
    for (std::uint64_t done = 0; done < file.size();) {
        const auto size =
            static_cast<std::size_t>(std::min<std::uint64_t>(PieceSize, file.size() - done));
        file.read(piece.data(), size);
        lines.feed(std::string_view(piece).substr(0, size));
        done += size;
        if (progress && !progress(done, file.size())) {
            throw ReadingStopped();
        }
    }
    lines.finish();
    return parser.finish();
}

bool SameArea(const AreaScore& a, const AreaScore& b) {
    return a.kind == b.kind && a.name == b.name && a.unnamed == b.unnamed;
}

} // namespace testrunner
