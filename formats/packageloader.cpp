/*
 * Loads a whole package through the runner's Package cursor, so the same checks refuse the same
 * files: the header and every form are copied, then records are read by number until the offsets
 * reach the file size. Offsets are not read from the file but added up from each record's stored
 * size, so the loop's end and recordOffsets depend on storedSize matching the writer's layout.
 */
#include "packageloader.h"

#include "binaryfile.h"
#include "package.h"

namespace formats {

namespace {

// An empty record takes only its reserved and area bytes; any other adds 11 two-byte length fields
// and its text bytes, so a record with all texts empty takes 24.
std::uint64_t storedSize(const DataRecord& record) {
    if (record.Area == 0) {
        return 2;
    }
    std::uint64_t size =
        2 + 11 * 2 + record.Question.size() + record.Explanation.size() + record.PictureFile.size();
    for (std::size_t i = 0; i < record.Answers.size(); ++i) {
        size += record.Answers[i].size() + record.Reasons[i].size();
    }
    return size;
}

} // namespace

void LoadWholePackage(const std::string& path, std::uint8_t scrambleKey, WholePackage& whole) {
    whole = WholePackage{};
    Package package(scrambleKey);
    package.ReadPackageHeader(path, 0);
    whole.contents.header = package.Header();
    whole.contents.forms = package.ReadAllForms();
    const std::uint64_t size = package.FileSize();
    std::uint64_t offset = FirstRecordOffset(whole.contents.header.FormCount);
    whole.recordOffsets.push_back(offset);
    for (std::uint16_t number = 0; offset < size; ++number) {
        // A cursor cannot reach record MaxRecords, so further bytes are only flagged.
        if (number == MaxRecords) {
            whole.bytesAfterLastRecord = true;
            return;
        }
        package.SeekQuestion(number);
        DataRecord record = package.Record();
        if (record.Area == 0) {
            // The cursor keeps the texts of the record before; an empty record has none.
            record = DataRecord{record.Reserved, 0, {}, {}, {}, {}, {}};
        }
        offset += storedSize(record);
        whole.contents.records.push_back(std::move(record));
        whole.recordOffsets.push_back(offset);
    }
}

} // namespace formats
