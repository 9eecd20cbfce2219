// mkpackage's CSV reader on arbitrary bytes: a table is either refused with problems or read into
// records that the table writer writes and the reader reads back unchanged.
#include "bankwriter.h"
#include "csvrecords.h"

#include <cstdlib>

using namespace mkpackage;

namespace {

bool same(const formats::DataRecord& a, const formats::DataRecord& b) {
    return a.Area == b.Area && a.Question == b.Question && a.Answers == b.Answers &&
           a.Reasons == b.Reasons && a.Explanation == b.Explanation &&
           a.PictureFile == b.PictureFile;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BankProblems problems;
    const std::vector<formats::DataRecord> records =
        ReadCsvRecords(
            QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), problems)
            .list;
    if (problems.hasErrors()) {
        return 0;
    }
    BankProblems again;
    const std::vector<formats::DataRecord> reread =
        ReadCsvRecords(WriteCsvRecords(records), again).list;
    if (again.hasErrors() || reread.size() != records.size() ||
        !std::equal(records.begin(), records.end(), reread.begin(), same)) {
        std::abort();
    }
    return 0;
}
