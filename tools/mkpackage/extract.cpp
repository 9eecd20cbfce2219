/*
 * Turns a package back into an editable bank: a Moodle XML file, or a JSON bank with an optional
 * CSV table of its records. ExtractBank first refuses outputs that are the package or that
 * coincide with each other, reads the package and requires UTF-8 texts. It then warns about flag
 * bits without names and keeps the low 16 bits of each question number before writing the outputs.
 * checkRebuild then parses the bytes just written as a build would. It turns the build's errors
 * into warnings, or compares the re-encoded package with the original and names the first
 * differing byte.
 */
#include "extract.h"

#include "bank.h"
#include "bankwriter.h"
#include "build.h"
#include "csvrecords.h"
#include "files.h"
#include "moodlexml.h"
#include "packagereading.h"
#include "texts.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <functional>

namespace mkpackage {

namespace {

// Decodes the whole text only to see whether the decoder met an invalid sequence; empty text
// passes.
bool isUtf8(const std::string& text) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return !utf8.hasError();
}

// A bank holds UTF-8 only; a package made elsewhere may hold other bytes.
void requireUtf8(const formats::PackageContents& contents, BankProblems& problems) {
    // Errors are placed as the JSON bank would name the records and fields.
    const auto check = [&](const std::string& text, const QString& place) {
        if (!isUtf8(text)) {
            problems.error(place, mkpackage::Texts::tr("není text v UTF-8, jaký banka potřebuje"));
        }
    };
    check(contents.header.Title, "title");
    const RecordPlaces places = RecordPlaces::InJson({});
    for (std::size_t r = 0; r < contents.records.size(); ++r) {
        for (std::size_t field = QuestionField; field < CsvColumns.size(); ++field) {
            check(FieldText(contents.records[r], field), places.of(r, field));
        }
    }
}

// The first byte where the package differs from `rebuilt`, or -1.
qint64 firstDifference(const QString& path, const std::string& rebuilt) {
    // std::mismatch stops at the shorter end, so a rebuilt package that is a 98-byte prefix of a
    // 100-byte original differs at byte 98.
    const QByteArray original = ReadInputFile(path, RegularFileSize(path));
    const auto [here, there] =
        std::mismatch(original.begin(), original.end(), rebuilt.begin(), rebuilt.end());
    return here == original.end() && there == rebuilt.end() ? -1 : here - original.begin();
}

// Up to FormsOffset is the header, then forms of FormSize bytes up to the first record. For
// example, FormsOffset + 2 × FormSize + 5 is in form 2.
QString describeOffset(qint64 offset, const formats::WholePackage& whole) {
    const auto formsEnd = static_cast<qint64>(whole.recordOffsets.front());
    if (offset < static_cast<qint64>(formats::FormsOffset)) {
        return mkpackage::Texts::tr("v záhlaví");
    }
    if (offset < formsEnd) {
        return mkpackage::Texts::tr("ve formě %1")
            .arg((offset - static_cast<qint64>(formats::FormsOffset)) /
                 static_cast<qint64>(formats::FormSize));
    }
    // With records at 1000 and 1200, offset 1100 finds 1200 as the first start above it, so it
    // lies in record 0.
    const auto next = std::upper_bound(whole.recordOffsets.begin(), whole.recordOffsets.end(),
                                       static_cast<std::uint64_t>(offset));
    return mkpackage::Texts::tr("v záznamu %1").arg(next - whole.recordOffsets.begin() - 1);
}

// Builds the written bank as mkpackage would, to tell what it needs before it builds and
// whether the package comes back byte for byte.
void checkRebuild(const std::function<formats::PackageContents(BankProblems&)>& build,
                  const ExtractRequest& request, const formats::WholePackage& whole,
                  BankProblems& problems) {
    // A separate collector, so the rebuild's errors reach the user only as warnings.
    BankProblems rebuild;
    const formats::PackageContents contents = build(rebuild);
    for (const std::string& error : rebuild.errors()) {
        problems.warning("", mkpackage::Texts::tr("banka potřebuje před sestavením úpravu: %1"),
                         {error});
    }
    // A package is compared only when the bank builds without errors.
    if (rebuild.hasErrors()) {
        return;
    }
    // Encoded with the same scramble key, so matching bytes mean the bank reproduces the package.
    const qint64 difference =
        firstDifference(request.package, formats::EncodePackage(contents, request.scrambleKey));
    if (difference >= 0) {
        problems.warning(
            "",
            mkpackage::Texts::tr("banka dá balík, který se od %1 liší od bajtu %2 (%3), v "
                                 "bajtech, které žádný program nečte, nebo v číslech záznamů "
                                 "nad 65535"),
            {request.package, difference, describeOffset(difference, whole)});
    }
}

std::string summaryOf(const ExtractRequest& request, const formats::PackageContents& contents,
                      const QString& written) {
    // Empty records are those with area 0.
    const auto empty = std::count_if(contents.records.begin(), contents.records.end(),
                                     [](const formats::DataRecord& r) { return r.Area == 0; });
    return TerminalLines({Filled(
        mkpackage::Texts::tr("%1: „%2“, forem: %3, záznamů: %4 (prázdných %5), zapsáno do %6"),
        {request.package, contents.header.Title, contents.forms.size(), contents.records.size(),
         empty, written})});
}

} // namespace

std::string ExtractBank(const ExtractRequest& request, BankProblems& problems) {
    // Checked for the CSV path too, even when it is empty.
    for (const QString& output : {request.bank, request.csv}) {
        if (SameFile(output, request.package)) {
            problems.error(output, mkpackage::Texts::tr("je sám balík; dejte bance jiné jméno"));
            return {};
        }
    }
    // Compared by absolute path, so "bank.json" and "./bank.json" collide.
    if (!request.csv.isEmpty() &&
        QFileInfo(request.bank).absoluteFilePath() == QFileInfo(request.csv).absoluteFilePath()) {
        problems.error(request.csv,
                       mkpackage::Texts::tr("je sama banka; dejte tabulce jiné jméno"));
        return {};
    }
    BankProblems fromPackage(request.package);
    formats::WholePackage whole;
    try {
        whole = ReadWholePackage(request.package, request.scrambleKey, fromPackage);
    } catch (const BankError& e) {
        // An error thrown while reading lands in the same collector as reported ones, so both stop
        // the extraction the same way.
        fromPackage.merge(e);
    }
    // Texts are checked only in a package read without errors.
    if (!fromPackage.hasErrors()) {
        requireUtf8(whole.contents, fromPackage);
    }
    problems.merge(fromPackage);
    if (problems.hasErrors()) {
        return {};
    }
    formats::PackageContents& contents = whole.contents;
    // The bank's examShape field stands for the shape's flag.
    const std::uint8_t shapeFlag = contents.header.Shape ? formats::pfExamShape : 0;
    // Only the named flags and the shape flag are kept when the header has a shape. Any other set
    // bit is warned about and printed as two hex digits.
    const std::uint8_t unnamedFlags =
        contents.header.Flags & ~(formats::pfShortTest | formats::pfDomainAreas |
                                  formats::pfPhaseAreas | formats::pfClassExam | shapeFlag);
    if (unnamedFlags != 0) {
        problems.warning(
            "flags",
            mkpackage::Texts::tr("bity 0x%1 nemají jméno a vynechávají se; žádný program je "
                                 "nečte"),
            {QString("%1").arg(unnamedFlags, 2, 16, QChar('0'))});
    }
    // The runner uses the low 16 bits of a question number as the record number.
    for (formats::TestForm& form : contents.forms) {
        for (auto& number : form.QuestionNumbers) {
            // A question number of 65537 becomes 1.
            number = static_cast<std::uint16_t>(number);
        }
    }

    if (IsMoodleXml(request.bank)) {
        QStringList missing;
        // Pictures are looked for beside the package; the names of those not found come back in
        // `missing`.
        const QByteArray xml = WriteMoodleXml(contents, QFileInfo(request.package).path(), missing);
        for (const QString& picture : missing) {
            problems.warning("",
                             mkpackage::Texts::tr("obrázek %1 není u balíku; XML ho jmenuje bez "
                                                  "jeho souboru"),
                             {picture});
        }
        // Outputs are written before the rebuild check, so its warnings never keep them from being
        // written.
        WriteOutputOrBankError(request.bank, xml);
        checkRebuild(
            [&](BankProblems& found) {
                BankProblems fromXml(request.bank, true);
                // The rebuild reads the XML bytes held in memory with an empty area mapping. Its
                // records are handed straight to ParseQuestionBank, which ignores the path it asks
                // for.
                ForeignBank bank = ReadMoodleXml(xml, {}, fromXml);
                found.merge(fromXml);
                return ParseQuestionBank(bank.settings, found, [&](const QString&, BankProblems&) {
                    return std::move(bank.records);
                });
            },
            request, whole, problems);
        return summaryOf(request, contents, request.bank);
    }

    QByteArray csv;
    QString recordsFrom;
    if (!request.csv.isEmpty()) {
        csv = WriteCsvRecords(contents.records);
        // The JSON names the table by a path relative to the bank's folder, so the pair can be
        // moved together.
        recordsFrom = QFileInfo(request.bank)
                          .dir()
                          .relativeFilePath(QFileInfo(request.csv).absoluteFilePath());
        WriteOutputOrBankError(request.csv, csv);
    }
    const QByteArray json = WriteBankJson(contents, recordsFrom);
    WriteOutputOrBankError(request.bank, json);
    checkRebuild(
        [&](BankProblems& found) {
            // The records are read from the CSV bytes held in memory, not from the file that was
            // just written.
            return ParseQuestionBank(json, found, [&](const QString&, BankProblems& fromBank) {
                BankProblems fromTable(request.csv, true);
                Records records = ReadCsvRecords(csv, fromTable);
                fromBank.merge(fromTable);
                return records;
            });
        },
        request, whole, problems);
    return summaryOf(request, contents,
                     request.csv.isEmpty()
                         ? request.bank
                         : Filled(mkpackage::Texts::tr("%1 a %2"), {request.bank, request.csv}));
}

} // namespace mkpackage
