/*
 * Decodes a scrambled result file. The fields are read in a fixed order: package file name, title,
 * date, a byte, the time text, a percentage and the answer words. The shape of the time text then
 * confirms the key. Every failure becomes a Refusal instead of an exception. A shape that fails
 * under the given key is retried under all 256 keys to report the likely one. Given and Key read
 * two bits per position from pairs of the answer words.
 */
#include "resultdecoder.h"

#include "binaryfile.h"
#include "ioerror.h"
#include "scramble.h"

#include <charconv>
#include <cmath>
#include <filesystem>

namespace vysledky {

namespace {

// Positions 0 to 24 use the even words and 25 onward the odd ones, with bit position − 25. The low
// bit comes from word lowWord, the high bit from lowWord + 2. Position 30, for example, reads bit
// 5 of masks[1] and masks[3] for Given, and of masks[5] and masks[7] for Key. Position 56 reaches
// bit 31, hence RecordedPositions = 57.
int twoBits(const AnswerMasks& masks, int lowWord, int position) {
    const int odd = position >= 25 ? 1 : 0;
    const int bit = position - 25 * odd;
    const auto word = [&](int index) { return masks[static_cast<std::size_t>(index + odd)]; };
    return static_cast<int>((word(lowWord) >> bit & 1) | (word(lowWord + 2) >> bit & 1) << 1);
}

// Goes back from the decoded text to the stored bytes with `from`, then decodes them with `to`.
// The result is what the same file would read as under the other key.
std::string rescrambled(const std::string& text, std::uint8_t from, std::uint8_t to) {
    std::string other = text;
    for (char& c : other) {
        const auto stored = ScrambleByte(static_cast<std::uint8_t>(c), true, from);
        c = static_cast<char>(ScrambleByte(stored, false, to));
    }
    return other;
}

DecodeOutcome refused(Refusal refusal, std::string detail = {}) {
    DecodeOutcome outcome;
    outcome.refusal = refusal;
    outcome.detail = std::move(detail);
    return outcome;
}

ResultFile readFields(BinaryFile& file, std::uint8_t key) {
    ResultFile result;
    result.packageFileName = ReadScrambledString(file, key);
    result.title = ReadScrambledString(file, key);
    result.dateText = ReadScrambledString(file, key);
    result.passedByte = file.readByte();
    result.minutesText = ReadScrambledString(file, key);
    result.percent = static_cast<std::uint32_t>(file.readInt32());
    for (auto& word : result.masks) {
        word = static_cast<std::uint32_t>(file.readInt32());
    }
    return result;
}

} // namespace

int ResultFile::Given(int position) const {
    return twoBits(masks, 0, position);
}

int ResultFile::Key(int position) const {
    return twoBits(masks, 4, position);
}

std::string ResultFile::Minutes() const {
    // For a text of spaces only, find_first_not_of gives npos; min clamps it to the size, so the
    // result is empty.
    return minutesText.substr(std::min(minutesText.find_first_not_of(' '), minutesText.size()));
}

// Read without the locale: under a Czech one strtod stops at the full stop of "60.500".
double ResultFile::MinutesValue() const {
    const std::string text = Minutes();
    double value = NAN;
    // from_chars must consume the whole text: "12.500" gives 12.5, while "12.5x" or an empty text
    // gives NaN.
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
    // Characters before `start` are spaces by construction. From there on only digits may appear
    // besides the first point, so a second point fails.
    for (std::size_t i = start; i < text.size(); ++i) {
        if (i != point && (text[i] < '0' || text[i] > '9')) {
            return false;
        }
    }
    return true;
}

DecodeOutcome DecodeResultFile(const std::string& path, std::uint8_t key) {
    std::error_code error;
    // The error_code overloads keep a missing or inaccessible path from throwing; exists then
    // tells a missing path from a non-regular one.
    if (!std::filesystem::is_regular_file(path, error)) {
        if (!std::filesystem::exists(path, error)) {
            return refused(Refusal::Unreadable, IoError(IoError::FileNotFound).what());
        }
        return refused(Refusal::NotRegularFile);
    }
    try {
        BinaryFile file(path, BinaryFile::Mode::Read);
        if (file.size() == 0) {
            return refused(Refusal::Empty);
        }
        if (file.size() > MaxResultFileSize) {
            return refused(Refusal::TooLarge);
        }
        ResultFile result;
        try {
            result = readFields(file, key);
        } catch (const IoError& e) {
            if (e.code() != IoError::ReadPastEnd) {
                throw;
            }
            // A text file or a picture fails at once: its first length reaches past its end.
            file.seek(0);
            // Rereads the first string's 16-bit length. If the string fits, the file is a result
            // file that ends too soon. If not, it was never one.
            const bool firstTextFits = file.size() >= 2u + file.readUInt16();
            return refused(firstTextFits ? Refusal::CutShort : Refusal::NotResultFile);
        }
        if (IsMinutesText(result.minutesText)) {
            // Trailing bytes are only checked once the key is confirmed, so another key is
            // reported before any size mismatch.
            if (file.position() != file.size()) {
                return refused(Refusal::TrailingBytes);
            }
            DecodeOutcome outcome;
            outcome.result = std::move(result);
            return outcome;
        }
        // The first key whose rescrambling gives a valid time text is reported. The given key
        // already failed above, so any match is another key.
        for (int other = 0; other < 256; ++other) {
            const auto candidate = static_cast<std::uint8_t>(other);
            if (IsMinutesText(rescrambled(result.minutesText, key, candidate))) {
                DecodeOutcome outcome = refused(Refusal::OtherKey);
                outcome.likelyKey = candidate;
                return outcome;
            }
        }
        return refused(Refusal::NotResultFile);
    } catch (const IoError& e) {
        return refused(Refusal::Unreadable, e.what());
    }
}

} // namespace vysledky
