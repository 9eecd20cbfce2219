/*
 * Packs a test's result into the bytes of a result file and writes them through ReplaceFile. Each
 * text is scrambled with the key of the package the test came from. The answers are packed as bits
 * into eight words.
 */
#include "resultfile.h"

#include "fixedtext.h"
#include "littleendian.h"
#include "replacefile.h"
#include "scramble.h"

void SetAnswerBits(AnswerMasks& masks, std::uint8_t position, std::uint8_t given,
                   std::uint8_t key) {
    if (position >= 57) {
        return;
    }
    // Positions 0 to 24 use the even words (bits 0 to 24) and positions 25 to 56 the odd ones
    // (bits 0 to 31). Position 30 with given 2 and key 1 sets bit 5 of word 3 (given's high bit)
    // and of word 5 (key's low bit). Bits are only set, never cleared.
    const int odd = position >= 25 ? 1 : 0;
    const std::uint32_t bit = 1u << (position - 25 * odd);
    const std::uint8_t values[4] = {
        static_cast<std::uint8_t>(given & 1), static_cast<std::uint8_t>(given >> 1 & 1),
        static_cast<std::uint8_t>(key & 1), static_cast<std::uint8_t>(key >> 1 & 1)};
    for (int pair = 0; pair < 4; ++pair) {
        if (values[pair]) {
            masks[static_cast<std::size_t>(pair * 2 + odd)] |= bit;
        }
    }
}

std::string PackageFileName(const std::string& path) {
    const auto separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string FormatResultMinutes(double minutes) {
    return FormatFixed(minutes, 3, 8);
}

std::string EncodeResultFile(const ResultRecord& result) {
    const std::uint8_t key = result.scrambleKey;
    std::string bytes;
    AppendScrambledString(bytes, result.packageFileName, key);
    AppendScrambledString(bytes, result.title, key);
    AppendScrambledString(bytes, result.dateText, key);
    // The pass flag is a plain 0 or 1 byte between the scrambled date and the scrambled minutes.
    bytes += static_cast<char>(result.passed ? 1 : 0);
    AppendScrambledString(bytes, FormatResultMinutes(result.totalMinutes), key);
    AppendUInt32(bytes, result.percentCorrect);
    for (std::uint32_t word : result.answerMasks) {
        AppendUInt32(bytes, word);
    }
    return bytes;
}

void WriteResultFile(const std::string& path, const ResultRecord& result) {
    ReplaceFile(path, EncodeResultFile(result));
}
