#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace formats {

// Positions whose given slot and answer key the eight answer words can hold.
constexpr int RecordedPositions = 57;

// Given slots and answer keys of positions 0 to 56, two bits each spread over eight words.
using AnswerMasks = std::array<std::uint32_t, 8>;

// What a RESULT.DAT holds, its texts descrambled.
struct ResultRecord {
    std::string packageFileName;
    std::string title;
    std::string dateText;
    std::uint8_t passedByte = 0;
    std::string minutesText; // as stored, with its padding
    std::uint32_t percent = 0;
    AnswerMasks masks{};

    // Records the display slot given and the answer key (0 to 3) at a position; positions from
    // RecordedPositions on have no room and are left out.
    void SetAnswer(int position, std::uint8_t given, std::uint8_t key);
    // The display slot given and the answer key at a position below RecordedPositions, 0 to 3.
    int Given(int position) const;
    int Key(int position) const;
    bool Right(int position) const { return Given(position) == Key(position); }
    // The answer the student chose as the package stores it, 1 to 4 (1 is the correct one).
    int ChosenAnswer(int position) const { return (Given(position) ^ Key(position)) + 1; }
    // The minutes without their padding, e.g. "12.500", and as a number (NaN when the text is
    // no number, so that it is never within a time limit).
    std::string Minutes() const;
    double MinutesValue() const;
};

// The part of a path behind its last backslash, slash or colon.
std::string PackageFileName(const std::string& path);
// Minutes with three decimals and a full stop, right-aligned in at least 8 characters.
std::string FormatResultMinutes(double minutes);
// True for a time field as the writer makes it: right-aligned in at least eight characters.
bool IsMinutesText(const std::string& text);

std::string EncodeResult(const ResultRecord& result, std::uint8_t scrambleKey);

// Replaces the file as ReplaceFile does: a failure or a crash leaves the old result or the new
// one, never a partial one and never none.
void WriteResultFile(const std::string& path, const ResultRecord& result, std::uint8_t scrambleKey);

enum class Refusal {
    Folder,
    NotRegularFile,
    Unreadable, // the errno value is in `error`
    Empty,
    TooLarge,
    CutShort,
    TrailingBytes,
    OtherKey, // the key that reads it is in likelyKey
    NotResultFile,
};

struct DecodeOutcome {
    std::optional<ResultRecord> result;
    std::string bytes; // the file as it was read, beside what was decoded from it
    Refusal refusal = Refusal::NotResultFile;
    int error = 0; // with Unreadable: the errno value
    std::uint8_t likelyKey = 0;
};

// Every text the writer produces is short; a larger file is not a result file.
constexpr std::uint64_t MaxResultFileSize = 45 + 4 * 0xFFFFull;

// Reads one result file with one open and decodes it. Another key is told from the time field,
// the one text whose every character is known: spaces, digits and one full stop before three
// decimals.
DecodeOutcome DecodeResultFile(const std::string& path, std::uint8_t scrambleKey);
// Decodes the bytes of a result file. A file that ends before its last field is cut short when
// every length it holds so far is one the writer could have written, else it is no result file.
DecodeOutcome DecodeResult(std::string_view bytes, std::uint8_t scrambleKey);

} // namespace formats
