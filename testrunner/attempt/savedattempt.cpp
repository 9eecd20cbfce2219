/*
 * Turns a SavedAttempt into line-based text and back. EncodeAttempt writes a line of Magic and the
 * version, one "name value" line per field in a fixed order, then a last line with the hex hash of
 * everything before it. DecodeAttempt checks size, magic, version and that sum before reading any
 * field. It reads the fields in the same order through LineReader, and checkShape lastly tests how
 * they fit together. A failure throws AttemptFormatError: OtherVersion for an unknown version,
 * Damaged for the rest.
 */
#include "savedattempt.h"

#include "package.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <numeric>

namespace testrunner {

namespace {

// The first line names the format and its version; a later build that stores more reads this
// one's files or says that it cannot.
constexpr std::string_view Magic = "testrunner-attempt ";
constexpr int Version = 1;
constexpr int SectionedVersion = 2; // the lines of SectionProgress after the practice's
// A sectioned package may run every position of its form.
constexpr int MaxRunPositions = formats::MaxPositions;
// Wall-clock seconds no clock reaches, so that the time counted from them cannot overflow.
constexpr std::int64_t MaxWallSeconds = 1'000'000'000'000;

std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        hash = (hash ^ c) * 0x100000001b3ull;
    }
    return hash;
}

template <typename T> std::string number(T value, int base = 10) {
    // 24 characters hold any value written here: a 64-bit number takes at most 20 in decimal with
    // its sign, 16 in hex.
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value, base).ptr;
    return std::string(text, end);
}

// Each byte as two lowercase hex digits, so a path with spaces, newlines or any other bytes stays
// on its one line: byte 10 becomes "0a".
std::string hexBytes(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

// One character per value with no separator: slots 0, 2, 1 become "021", which parseDigits reads
// back.
std::string digits(const std::vector<std::uint8_t>& values) {
    std::string text;
    for (std::uint8_t v : values) {
        text += static_cast<char>('0' + v);
    }
    return text;
}

template <typename T> std::string numbers(const std::vector<T>& values) {
    std::string text;
    for (const T& v : values) {
        // The unary plus turns a uint8_t into int so that it is written as its number; values are
        // separated by single spaces, as in "12 0 7".
        text += (text.empty() ? "" : " ") + number(+v);
    }
    return text;
}

// Test leaves the switch for the last return, so every kind has a name; parseKind reads these same
// names back.
const char* kindName(AttemptKind kind) {
    switch (kind) {
    case AttemptKind::ClassExam:
        return "exam";
    case AttemptKind::Practice:
        return "practice";
    case AttemptKind::Test:
        break;
    }
    return "test";
}

[[noreturn]] void damaged() {
    throw AttemptFormatError(AttemptFormatError::Reason::Damaged);
}

// Reads "NAME VALUE" lines in the order they were written.
class LineReader {
  public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // Takes the next line, whichever it is: a field missing, misspelt or out of order throws
    // Damaged, as does a line without a space after the name. An empty value is allowed, as in
    // "times " before any answer.
    std::string_view field(std::string_view name) {
        const std::size_t end = text_.find('\n');
        if (end == std::string_view::npos) {
            damaged();
        }
        std::string_view line = text_.substr(0, end);
        text_.remove_prefix(end + 1);
        if (line.size() < name.size() + 1 || line.substr(0, name.size()) != name ||
            line[name.size()] != ' ') {
            damaged();
        }
        return line.substr(name.size() + 1);
    }
    bool atEnd() const { return text_.empty(); }

  private:
    std::string_view text_;
};

template <typename T> T parseNumber(std::string_view text, int base = 10) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Empty text, a character left over or a value out of the type's range are all damage;
    // from_chars accepts no leading space, plus sign or "0x".
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        damaged();
    }
    return value;
}

template <typename T> std::vector<T> parseNumbers(std::string_view text, T low, T high) {
    std::vector<T> values;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const T value = parseNumber<T>(text.substr(0, space));
        if (value < low || value > high) {
            damaged();
        }
        values.push_back(value);
        // A doubled or leading space leaves an empty piece, which parseNumber rejects.
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    }
    return values;
}

std::vector<std::uint8_t> parseDigits(std::string_view text, char highest) {
    std::vector<std::uint8_t> values;
    for (char c : text) {
        if (c < '0' || c > highest) {
            damaged();
        }
        values.push_back(static_cast<std::uint8_t>(c - '0'));
    }
    return values;
}

std::string parseBits(std::string_view text) {
    for (char c : text) {
        if (c != '0' && c != '1') {
            damaged();
        }
    }
    return std::string(text);
}

std::string parseHexBytes(std::string_view text) {
    if (text.size() % 2 != 0) {
        damaged();
    }
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        bytes += static_cast<char>(parseNumber<unsigned>(text.substr(i, 2), 16));
    }
    return bytes;
}

AttemptKind parseKind(std::string_view text) {
    for (AttemptKind kind : {AttemptKind::Test, AttemptKind::ClassExam, AttemptKind::Practice}) {
        if (text == kindName(kind)) {
            return kind;
        }
    }
    damaged();
}

// Rules between fields that the parsers alone cannot see. Each answer has a time, and a report
// size exists only for a complete run. A sectioned test holds every position in its answers and
// its answered and marked strings, with positions split evenly: 40 positions in 4 sections of 10.
void checkShape(const SavedAttempt& a) {
    const bool practice = a.kind == AttemptKind::Practice;
    const auto count = static_cast<std::size_t>(a.positions);
    if (a.positions < 1 || a.positions > MaxRunPositions || a.answers.size() > count ||
        a.tenths.size() != a.answers.size() || a.form < 0 || a.form > 255 ||
        (a.reportSizeBefore.has_value() && !a.complete()) || a.startedAt < 0 ||
        a.startedAt > MaxWallSeconds) {
        damaged();
    }
    if (a.sections) {
        const SectionProgress& s = *a.sections;
        if (practice || s.count < 1 || a.positions % s.count != 0 || s.open < 0 ||
            s.open > s.count || a.answers.size() != count || s.answered.size() != count ||
            s.marked.size() != count || s.breakSeconds < 0 || s.breakSeconds > MaxWallSeconds ||
            s.breakStartedAt < 0 || s.breakStartedAt > MaxWallSeconds) {
            damaged();
        }
    }
    const std::size_t practiceCount = practice ? count : 0;
    if (a.practice.questions.size() != practiceCount || a.practice.keys.size() != practiceCount ||
        a.practice.areas.size() != practiceCount) {
        damaged();
    }
}

} // namespace

// A breakStartedAt of 0 means no break is running. Otherwise the running break counts up to its
// allowed length: 120 taken, started at 1000, now 1500, 5 minutes allowed gives 120 + 300 = 420. A
// clock gone back adds 0, and a negative allowance counts as none.
std::int64_t SectionProgress::BreakSecondsAt(std::int64_t now, int breakMinutes) const {
    if (breakStartedAt == 0) {
        return breakSeconds;
    }
    return breakSeconds + std::clamp<std::int64_t>(now - breakStartedAt, 0,
                                                   std::int64_t{std::max(breakMinutes, 0)} * 60);
}

std::int64_t SavedAttempt::answeredTenths() const {
    return std::accumulate(tenths.begin(), tenths.end(), std::int64_t{0});
}

std::string EncodeAttempt(const SavedAttempt& a) {
    // Only a run with sections takes version 2, so any other run stays readable as version 1.
    std::string text = std::string(Magic) + number(a.sections ? SectionedVersion : Version) + "\n";
    text += "package " + hexBytes(a.package.path) + "\n";
    text += "size " + number(a.package.size) + "\n";
    text += "checksum " + number(a.package.checksum, 16) + "\n";
    text += std::string("kind ") + kindName(a.kind) + "\n";
    text += "form " + number(a.form) + "\n";
    text += "positions " + number(a.positions) + "\n";
    text += "started " + number(a.startedAt) + "\n";
    // A dash marks no report size, since 0 is a real size.
    text += "report " + (a.reportSizeBefore ? number(*a.reportSizeBefore) : "-") + "\n";
    text += "answers " + digits(a.answers) + "\n";
    text += "times " + numbers(a.tenths) + "\n";
    text += "questions " + numbers(a.practice.questions) + "\n";
    text += "keys " + digits(a.practice.keys) + "\n";
    text += "areas " + numbers(a.practice.areas) + "\n";
    if (a.sections) {
        const SectionProgress& s = *a.sections;
        text += "sections " + number(s.count) + " " + number(s.open) + "\n";
        text += "answered " + s.answered + "\n";
        text += "marked " + s.marked + "\n";
        text += "breaks " + number(s.breakSeconds) +
                (s.breakStartedAt != 0 ? " " + number(s.breakStartedAt) : "") + "\n";
    }
    // The sum covers every byte before its own line, the magic line included.
    return text + "sum " + number(Fnv1a(text), 16) + "\n";
}

SavedAttempt DecodeAttempt(std::string_view bytes) {
    if (bytes.size() > MaxAttemptBytes) {
        damaged();
    }
    const std::size_t firstEnd = bytes.find('\n');
    if (bytes.substr(0, Magic.size()) != Magic || firstEnd == std::string_view::npos) {
        damaged();
    }
    const std::string_view version = bytes.substr(Magic.size(), firstEnd - Magic.size());
    // The version is compared as text, so "01" is another version, not version 1.
    const bool sectioned = version == number(SectionedVersion);
    if (version != number(Version) && !sectioned) {
        throw AttemptFormatError(AttemptFormatError::Reason::OtherVersion);
    }
    const std::size_t sumStart = bytes.rfind("sum ");
    // The sum line is the last "sum ", which must start a line in a file ending in a newline. Its
    // value runs from after "sum " to before that newline: with "sum ab\n" at the end, sumStart is
    // the size minus 7, and the size minus sumStart minus 5 gives 2.
    if (sumStart == std::string_view::npos || bytes.back() != '\n' ||
        (sumStart > 0 && bytes[sumStart - 1] != '\n') ||
        parseNumber<std::uint64_t>(bytes.substr(sumStart + 4, bytes.size() - sumStart - 5), 16) !=
            Fnv1a(bytes.substr(0, sumStart))) {
        damaged();
    }
    LineReader lines(bytes.substr(firstEnd + 1, sumStart - firstEnd - 1));
    SavedAttempt a;
    a.package.path = parseHexBytes(lines.field("package"));
    a.package.size = parseNumber<std::uint64_t>(lines.field("size"));
    a.package.checksum = parseNumber<std::uint64_t>(lines.field("checksum"), 16);
    a.kind = parseKind(lines.field("kind"));
    a.form = parseNumber<int>(lines.field("form"));
    a.positions = parseNumber<int>(lines.field("positions"));
    a.startedAt = parseNumber<std::int64_t>(lines.field("started"));
    const std::string_view report = lines.field("report");
    if (report != "-") {
        a.reportSizeBefore = parseNumber<std::uint64_t>(report);
    }
    a.answers = parseDigits(lines.field("answers"), '3');
    // Times are never negative; practice questions go up to 9998 and keys, like answers, from 0 to
    // 3.
    a.tenths = parseNumbers<std::int32_t>(lines.field("times"), 0, 0x7fffffff);
    a.practice.questions = parseNumbers<std::int32_t>(lines.field("questions"), 0, 9998);
    a.practice.keys = parseDigits(lines.field("keys"), '3');
    a.practice.areas = parseNumbers<std::uint8_t>(lines.field("areas"), 0, 255);
    if (sectioned) {
        SectionProgress s;
        const std::vector<int> counts =
            parseNumbers<int>(lines.field("sections"), 0, MaxRunPositions);
        if (counts.size() != 2) {
            damaged();
        }
        s.count = counts[0];
        s.open = counts[1];
        s.answered = parseBits(lines.field("answered"));
        s.marked = parseBits(lines.field("marked"));
        // The break in progress, if any, after the seconds of those taken.
        const std::vector<std::int64_t> breaks = parseNumbers<std::int64_t>(
            lines.field("breaks"), 0, std::numeric_limits<std::int64_t>::max());
        // A second number of 0 is refused, since the encoder writes no number at all for it; none
        // or more than two are damage too.
        if (breaks.empty() || breaks.size() > 2 || (breaks.size() == 2 && breaks[1] == 0)) {
            damaged();
        }
        s.breakSeconds = breaks[0];
        s.breakStartedAt = breaks.size() == 2 ? breaks[1] : 0;
        a.sections = std::move(s);
    }
    // A line left over, such as section lines in a version-1 file, is damage.
    if (!lines.atEnd()) {
        damaged();
    }
    checkShape(a);
    return a;
}

} // namespace testrunner
