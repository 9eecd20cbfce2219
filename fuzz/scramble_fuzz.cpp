// Scrambled strings on arbitrary bytes, and the round trip of what was read.
#include "binaryfile.h"
#include "buildkey.h"
#include "fuzzinput.h"
#include "ioerror.h"
#include "scramble.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = WriteInputFile(data, size);
    BinaryFile file(path, BinaryFile::Mode::Read);
    try {
        // Strings are read one after another until a read runs past the end and throws IoError,
        // which ends the input.
        while (true) {
            const std::string text = formats::ReadScrambledString(file, DefaultScrambleKey);
            std::string again;
            formats::AppendScrambledString(again, text, DefaultScrambleKey);
            // Each re-encoded string is its two length bytes plus one byte per character.
            if (again.size() != text.size() + 2) {
                std::abort();
            }
        }
    } catch (const IoError&) {
    }
    return 0;
}
