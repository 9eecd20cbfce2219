#include "packagereading.h"

#include "bank.h"
#include "files.h"
#include "ioerror.h"
#include "texts.h"

#include <QFile>

namespace mkpackage {

namespace {

std::uint64_t storedSize(const DataRecord& record) {
    if (record.Area == 0) {
        return 2;
    }
    std::uint64_t size =
        2 + 11 * 2 + record.Question.size() + record.Explanation.size() + record.PictureFile.size();
    for (std::size_t i = 0; i < 4; ++i) {
        size += record.Answers[i].size() + record.Reasons[i].size();
    }
    return size;
}

} // namespace

WholePackage ReadWholePackage(const QString& path, std::uint8_t scrambleKey,
                              BankProblems& problems) {
    const auto size = static_cast<std::uint64_t>(RegularFileSize(path));
    // Its bank would be bigger still, too big to be read back.
    if (size > static_cast<std::uint64_t>(MaxBankFileBytes)) {
        problems.error(
            "",
            mkpackage::Texts::tr("má %1 bajtů; balík větší než %2 bajtů se na banku převést "
                                 "nedá"),
            {size, MaxBankFileBytes});
        return {};
    }
    const std::string file = QFile::encodeName(path).toStdString();
    WholePackage whole;
    whole.contents.scrambleKey = scrambleKey;
    Package package(scrambleKey);
    std::uint64_t offset = 0;
    try {
        package.ReadPackageHeader(file, 0);
        const PackageHeader& header = package.Header();
        whole.contents.header = header;
        for (int f = 0; f < header.FormCount; ++f) {
            package.ReadPackageHeader(file, static_cast<std::uint8_t>(f));
            whole.contents.forms.push_back(package.Form());
        }
        offset = FirstRecordOffset(header.FormCount);
        whole.recordOffsets.push_back(offset);
        for (std::uint16_t number = 0; offset < size; ++number) {
            if (number == MaxRecords) {
                problems.error(
                    "",
                    mkpackage::Texts::tr("obsahuje bajty za záznamem %1, posledním, jaký balík "
                                         "pojme"),
                    {MaxRecords - 1});
                return whole;
            }
            package.SeekQuestion(number);
            DataRecord record = package.Record();
            if (record.Area == 0) {
                // The reader keeps the texts of the record before; an empty record has none.
                record = DataRecord{record.Reserved, 0, {}, {}, {}, {}, {}};
            }
            whole.contents.records.push_back(record);
            offset += storedSize(record);
            whole.recordOffsets.push_back(offset);
        }
    } catch (const IoError& e) {
        const QString place =
            whole.recordOffsets.empty()
                ? QString()
                : mkpackage::Texts::tr("záznam %1").arg(whole.contents.records.size());
        problems.error(place, ReasonText(e));
    } catch (const NotAPackageError& e) {
        problems.error("", mkpackage::Texts::tr("není testový balík: %1"), {ReasonText(e)});
    }
    return whole;
}

} // namespace mkpackage
