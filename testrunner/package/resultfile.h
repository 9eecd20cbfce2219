#pragma once

#include "scramble.h"

#include <array>
#include <cstdint>
#include <string>

// Given slots and answer keys of positions 0 to 56, two bits each spread over eight words.
using AnswerMasks = std::array<std::uint32_t, 8>;

void SetAnswerBits(AnswerMasks& masks, std::uint8_t position, std::uint8_t given, std::uint8_t key);

struct ResultRecord {
    std::string packageFileName;
    std::string title;
    std::string dateText;
    bool passed = false;
    double totalMinutes = 0;
    std::uint32_t percentCorrect = 0;
    AnswerMasks answerMasks{};
    std::uint8_t scrambleKey = DefaultScrambleKey; // the key of the package the test came from
};

// The part of a path behind its last backslash, slash or colon.
std::string PackageFileName(const std::string& path);
// Minutes with three decimals and a full stop, right-aligned in at least 8 characters.
std::string FormatResultMinutes(double minutes);

std::string EncodeResultFile(const ResultRecord& result);

// Replaces the file as ReplaceFile does: a failure or a crash leaves the old result or the new
// one, never a partial one and never none.
void WriteResultFile(const std::string& path, const ResultRecord& result);
