#include "resultfile.h"

#include "fixedtext.h"
#include "ioerror.h"
#include "littleendian.h"
#include "package.h"
#include "replacefile.h"
#include "scramble.h"
#include "systemfile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace formats {

namespace {

// Where a position's four bits lie: positions 0 to 24 in the even words, 25 to 56 in the odd
// ones; word pairs hold the given slot's low and high bit, then the key's low and high bit.
struct BitPlace {
    int odd;
    std::uint32_t bit;
};

BitPlace bitPlace(int position) {
    const int odd = position >= 25 ? 1 : 0;
    return {odd, 1u << (position - 25 * odd)};
}

int twoBits(const AnswerMasks& masks, int lowWord, int position) {
    const BitPlace place = bitPlace(position);
    const auto set = [&](int word) {
        return (masks[static_cast<std::size_t>(word + place.odd)] & place.bit) != 0 ? 1 : 0;
    };
    return set(lowWord) | set(lowWord + 2) << 1;
}

std::string rescrambled(const std::string& text, std::uint8_t from, std::uint8_t to) {
    std::string other = text;
    for (char& c : other) {
        const auto stored = formats::ScrambleByte(static_cast<std::uint8_t>(c), true, from);
        c = static_cast<char>(formats::ScrambleByte(stored, false, to));
    }
    return other;
}

DecodeOutcome refused(Refusal refusal, int error = 0) {
    DecodeOutcome outcome;
    outcome.refusal = refusal;
    outcome.error = error;
    return outcome;
}

// The fields in the order the writer puts them, read from memory. A length beyond what the writer
// makes marks the bytes as something else than a result that was cut short.
class FieldReader {
  public:
    FieldReader(std::string_view bytes, std::uint8_t key) : bytes_(bytes), key_(key) {}

    bool text(std::string& out, std::size_t longestWritten) {
        if (bytes_.size() < 2) {
            return end();
        }
        const std::size_t length = static_cast<std::uint8_t>(bytes_[0]) |
                                   static_cast<std::size_t>(static_cast<std::uint8_t>(bytes_[1]))
                                       << 8;
        implausible_ = implausible_ || length > longestWritten;
        if (bytes_.size() < 2 + length) {
            return end();
        }
        out.resize(length);
        for (std::size_t i = 0; i < length; ++i) {
            out[i] = static_cast<char>(
                formats::ScrambleByte(static_cast<std::uint8_t>(bytes_[2 + i]), false, key_));
        }
        bytes_.remove_prefix(2 + length);
        return true;
    }

    bool byte(std::uint8_t& out) {
        if (bytes_.empty()) {
            return end();
        }
        out = static_cast<std::uint8_t>(bytes_[0]);
        bytes_.remove_prefix(1);
        return true;
    }

    bool word(std::uint32_t& out) {
        if (bytes_.size() < 4) {
            return end();
        }
        out = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            out |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[i])) << (8 * i);
        }
        bytes_.remove_prefix(4);
        return true;
    }

    bool implausible() const { return implausible_; }
    bool atEnd() const { return bytes_.empty(); }

  private:
    bool end() {
        bytes_ = {};
        return false;
    }

    std::string_view bytes_;
    std::uint8_t key_;
    bool implausible_ = false;
};

// The longest texts a runner writes: a file name, a package title, a short date, a time.
constexpr std::size_t LongestFileName = 1024;
constexpr std::size_t LongestDate = 64;
constexpr std::size_t LongestMinutes = 32;

bool readFields(FieldReader& reader, ResultRecord& result) {
    bool complete = reader.text(result.packageFileName, LongestFileName) &&
                    reader.text(result.title, formats::MaxTitleBytes) &&
                    reader.text(result.dateText, LongestDate) && reader.byte(result.passedByte) &&
                    reader.text(result.minutesText, LongestMinutes) && reader.word(result.percent);
    for (auto& word : result.masks) {
        complete = complete && reader.word(word);
    }
    return complete;
}

// The whole file; false with the refusal in `outcome` when it cannot be read. Anything but a
// regular file is refused before it is opened (opening a device can have effects of its own),
// and the open neither blocks on a FIFO put in its place meanwhile nor reads one.
bool readBytes(const std::string& path, DecodeOutcome& outcome) {
    const auto fail = [&](Refusal refusal, int error = 0) {
        outcome = refused(refusal, error);
        return false;
    };
    switch (KindOf(path)) {
    case FileKind::Missing:
        return fail(Refusal::Unreadable, errno);
    case FileKind::Folder:
        return fail(Refusal::Folder);
    case FileKind::Other:
        return fail(Refusal::NotRegularFile);
    case FileKind::Regular:
        break;
    }
    int fd = -1;
    try {
        fd = OpenRegularFile(path, O_RDONLY);
    } catch (const IoError& e) {
        if (e.code() == IoError::NotRegularFile) {
            return fail(Refusal::NotRegularFile);
        }
        // The system's reason, not the classic code of the same name.
        const int error = e.code() == IoError::AccessDenied   ? EACCES
                          : e.code() == IoError::FileNotFound ? ENOENT
                                                              : e.code();
        return fail(Refusal::Unreadable, error);
    }
    const auto closed = [fd](bool result) {
        close(fd);
        return result;
    };
    FileStamp stamp;
    if (!StampOf(fd, stamp)) {
        return closed(fail(Refusal::Unreadable, errno));
    }
    if (stamp.size > MaxResultFileSize) {
        return closed(fail(Refusal::TooLarge));
    }
    // As many bytes as the file had when it was opened.
    outcome.bytes.resize(static_cast<std::size_t>(stamp.size));
    std::size_t filled = 0;
    while (filled < outcome.bytes.size()) {
        const ssize_t got = read(fd, outcome.bytes.data() + filled, outcome.bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return closed(fail(Refusal::Unreadable, errno));
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    outcome.bytes.resize(filled);
    return closed(true);
}

} // namespace

void ResultRecord::SetAnswer(int position, std::uint8_t given, std::uint8_t key) {
    if (position < 0 || position >= RecordedPositions) {
        return;
    }
    const BitPlace place = bitPlace(position);
    const int values[4] = {given & 1, given >> 1 & 1, key & 1, key >> 1 & 1};
    for (int pair = 0; pair < 4; ++pair) {
        if (values[pair]) {
            masks[static_cast<std::size_t>(pair * 2 + place.odd)] |= place.bit;
        }
    }
}

int ResultRecord::Given(int position) const {
    return twoBits(masks, 0, position);
}

int ResultRecord::Key(int position) const {
    return twoBits(masks, 4, position);
}

std::string PackageFileName(const std::string& path) {
    const auto separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string FormatResultMinutes(double minutes) {
    return FormatFixed(minutes, 3, 8);
}

std::string EncodeResult(const ResultRecord& result, std::uint8_t key) {
    std::string bytes;
    AppendScrambledString(bytes, result.packageFileName, key);
    AppendScrambledString(bytes, result.title, key);
    AppendScrambledString(bytes, result.dateText, key);
    bytes += static_cast<char>(result.passedByte);
    AppendScrambledString(bytes, result.minutesText, key);
    AppendUInt32(bytes, result.percent);
    for (std::uint32_t word : result.masks) {
        AppendUInt32(bytes, word);
    }
    return bytes;
}

void WriteResultFile(const std::string& path, const ResultRecord& result, std::uint8_t key) {
    ReplaceFile(path, EncodeResult(result, key));
}

std::string ResultRecord::Minutes() const {
    return minutesText.substr(std::min(minutesText.find_first_not_of(' '), minutesText.size()));
}

// Read without the locale: under a Czech one strtod stops at the full stop of "60.500".
double ResultRecord::MinutesValue() const {
    const std::string text = Minutes();
    double value = NAN;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : NAN;
}

bool IsMinutesText(const std::string& text) {
    const auto start = text.find_first_not_of(' ');
    const auto point = text.find('.');
    if (text.size() < 8 || start == std::string::npos || point == std::string::npos ||
        point <= start || text.size() - point != 4) {
        return false;
    }
    for (std::size_t i = start; i < text.size(); ++i) {
        if (i != point && (text[i] < '0' || text[i] > '9')) {
            return false;
        }
    }
    return true;
}

DecodeOutcome DecodeResult(std::string_view bytes, std::uint8_t key) {
    if (bytes.empty()) {
        return refused(Refusal::Empty);
    }
    if (bytes.size() > MaxResultFileSize) {
        return refused(Refusal::TooLarge);
    }
    FieldReader reader(bytes, key);
    ResultRecord result;
    if (!readFields(reader, result)) {
        // A text file or a picture fails at once: its first length is none a writer makes.
        return refused(reader.implausible() ? Refusal::NotResultFile : Refusal::CutShort);
    }
    if (IsMinutesText(result.minutesText)) {
        if (!reader.atEnd()) {
            return refused(Refusal::TrailingBytes);
        }
        DecodeOutcome outcome;
        outcome.result = std::move(result);
        return outcome;
    }
    for (int other = 0; other < 256; ++other) {
        const auto candidate = static_cast<std::uint8_t>(other);
        if (IsMinutesText(rescrambled(result.minutesText, key, candidate))) {
            DecodeOutcome outcome = refused(Refusal::OtherKey);
            outcome.likelyKey = candidate;
            return outcome;
        }
    }
    return refused(Refusal::NotResultFile);
}

DecodeOutcome DecodeResultFile(const std::string& path, std::uint8_t key) {
    DecodeOutcome read;
    if (!readBytes(path, read)) {
        return read;
    }
    DecodeOutcome outcome = DecodeResult(read.bytes, key);
    outcome.bytes = std::move(read.bytes);
    return outcome;
}

} // namespace formats
