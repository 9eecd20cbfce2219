#pragma once

#include "resultfile.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vysledky {

// Positions whose given slot and answer key the eight answer words can hold.
constexpr int RecordedPositions = 57;

// What a RESULT.DAT holds, decoded with its scramble key.
struct ResultFile {
    std::string packageFileName;
    std::string title;
    std::string dateText;
    std::uint8_t passedByte = 0;
    std::string minutesText; // as stored, with its padding
    std::uint32_t percent = 0;
    AnswerMasks masks{};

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

enum class Refusal {
    NotRegularFile,
    Unreadable, // the system's reason is in the detail
    Empty,
    TooLarge,
    CutShort,
    TrailingBytes,
    OtherKey, // the key that reads it is in likelyKey
    NotResultFile,
};

struct DecodeOutcome {
    std::optional<ResultFile> result;
    Refusal refusal = Refusal::NotResultFile;
    std::string detail;
    std::uint8_t likelyKey = 0;
};

// Every text the writer produces is short; a larger file is not a result file.
constexpr std::uint64_t MaxResultFileSize = 45 + 4 * 0xFFFFull;

// Reads and decodes one result file. Another key is told from the time field, the one text
// whose every character is known: spaces, digits and one full stop before three decimals.
DecodeOutcome DecodeResultFile(const std::string& path, std::uint8_t key);

// True for a time field as the writer makes it: right-aligned in at least eight characters.
bool IsMinutesText(const std::string& text);

} // namespace vysledky
