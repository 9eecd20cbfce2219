#include "resultfile.h"

#include "binaryfile.h"
#include "fixedtext.h"
#include "ioerror.h"
#include "littleendian.h"
#include "scramble.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

void SetAnswerBits(AnswerMasks& masks, std::uint8_t position, std::uint8_t given,
                   std::uint8_t key) {
    if (position >= 57) {
        return;
    }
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
    bytes += static_cast<char>(result.passed ? 1 : 0);
    AppendScrambledString(bytes, FormatResultMinutes(result.totalMinutes), key);
    AppendUInt32(bytes, result.percentCorrect);
    for (std::uint32_t word : result.answerMasks) {
        AppendUInt32(bytes, word);
    }
    return bytes;
}

void WriteResultFile(const std::string& path, const ResultRecord& result) {
    const std::string bytes = EncodeResultFile(result);
    std::remove(path.c_str());
    const std::string temporary = path + ".part";
    try {
        BinaryFile file(temporary, BinaryFile::Mode::Create);
        file.write(bytes);
        file.close();
    } catch (const IoError&) {
        unlink(temporary.c_str());
        throw;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        throw IoError::fromErrno(error);
    }
}
