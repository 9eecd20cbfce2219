/*
 * Walks the package's question records from the first record's offset. It reads only each record's
 * leading area byte and skips its texts by their 16-bit lengths.
 */
#include "recordareas.h"

#include "binaryfile.h"
#include "package.h"

namespace testrunner {

namespace {

constexpr int TextsPerRecord = 11;

// Moves behind the texts of a non-empty record; false when the file ends inside them.
bool skipTexts(BinaryFile& file) {
    for (int i = 0; i < TextsPerRecord; ++i) {
        // Each text is a two-byte length and that many bytes: at position 100, a length of 5 moves
        // to 107.
        if (file.position() + 2 > file.size()) {
            return false;
        }
        const std::uint64_t end = file.position() + 2 + file.readUInt16();
        if (end > file.size()) {
            return false;
        }
        file.seek(end);
    }
    return true;
}

} // namespace

std::vector<std::uint8_t> ReadRecordAreas(const std::string& path) {
    BinaryFile file(path, BinaryFile::Mode::Read);
    std::vector<std::uint8_t> areas;
    if (file.size() <= formats::FormCountOffset) {
        return areas;
    }
    file.seek(formats::FormCountOffset);
    const std::uint64_t first = formats::FirstRecordOffset(file.readByte());
    if (first > file.size()) {
        return areas;
    }
    file.seek(first);
    while (file.position() + 2 <= file.size() && areas.size() < formats::CursorUnpositioned) {
        file.readByte(); // Reserved
        const std::uint8_t area = file.readByte();
        // An empty record is only its two leading bytes; a non-empty record that is cut short is
        // left out.
        if (area != 0 && !skipTexts(file)) {
            break;
        }
        areas.push_back(area);
    }
    return areas;
}

} // namespace testrunner
