/*
 * Reads a package file whole through formats::LoadWholePackage and turns each way it can fail into
 * an error in `problems`, not an exception. It returns whatever was loaded up to that point.
 */
#include "packagereading.h"

#include "bank.h"
#include "fileerrortext.h"
#include "files.h"
#include "ioerror.h"
#include "systempath.h"
#include "texts.h"

namespace mkpackage {

formats::WholePackage ReadWholePackage(const QString& path, std::uint8_t scrambleKey,
                                       BankProblems& problems) {
    // The size is checked before LoadWholePackage runs, so a file over MaxBankFileBytes is refused
    // before any of its records are loaded.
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
    formats::WholePackage whole;
    try {
        formats::LoadWholePackage(PathBytes(path), scrambleKey, whole);
        if (whole.bytesAfterLastRecord) {
            problems.error(
                "",
                mkpackage::Texts::tr("obsahuje bajty za záznamem %1, posledním, jaký balík "
                                     "pojme"),
                {MaxRecords - 1});
        }
    } catch (const IoError& e) {
        // When some record offsets were already found, the error is placed by the count of records
        // loaded so far: with 3 loaded it names record 3. With no offsets found yet, the error has
        // no place.
        const QString place =
            whole.recordOffsets.empty()
                ? QString()
                : mkpackage::Texts::tr("záznam %1").arg(whole.contents.records.size());
        problems.error(place, FileErrorReason(e));
    } catch (const formats::NotAPackageError& e) {
        problems.error("", mkpackage::Texts::tr("není testový balík: %1"), {NotAPackageReason(e)});
    }
    return whole;
}

} // namespace mkpackage
