#include "extract.h"

#include "bank.h"
#include "bankwriter.h"
#include "csvrecords.h"
#include "files.h"
#include "packagereading.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace mkpackage {

namespace {

bool isUtf8(const std::string& text) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return !utf8.hasError();
}

// A bank holds UTF-8 only; a package made elsewhere may hold other bytes.
void requireUtf8(const PackageContents& contents, BankProblems& problems) {
    const auto check = [&](const std::string& text, const QString& place) {
        if (!isUtf8(text)) {
            problems.error(place, "is not UTF-8 text, which a bank needs");
        }
    };
    check(contents.header.Title, "title");
    for (std::size_t r = 0; r < contents.records.size(); ++r) {
        const DataRecord& record = contents.records[r];
        const QString place = QString("records[%1].").arg(r);
        check(record.Question, place + "question");
        for (std::size_t i = 0; i < 4; ++i) {
            check(record.Answers[i], place + QString("answers[%1]").arg(i));
            check(record.Reasons[i], place + QString("reasons[%1]").arg(i));
        }
        check(record.Explanation, place + "explanation");
        check(record.PictureFile, place + "picture");
    }
}

// A spreadsheet takes a cell that starts like this for a formula, which may run when the table
// from a stranger's package is opened.
void warnAboutFormulas(const std::vector<DataRecord>& records, BankProblems& problems) {
    for (std::size_t r = 0; r < records.size(); ++r) {
        const DataRecord& record = records[r];
        for (const std::string* text :
             {&record.Question, &record.Answers[0], &record.Answers[1], &record.Answers[2],
              &record.Answers[3], &record.Reasons[0], &record.Reasons[1], &record.Reasons[2],
              &record.Reasons[3], &record.Explanation, &record.PictureFile}) {
            if (!text->empty() && std::string("=+-@").find(text->front()) != std::string::npos) {
                problems.warning(QString("records[%1]").arg(r),
                                 QString("a text starts with %1, which a spreadsheet may run as "
                                         "a formula; check the cell before you trust it")
                                     .arg(text->front()));
            }
        }
    }
}

// The first byte where the package differs from `rebuilt`, or -1.
qint64 firstDifference(const QString& path, const std::string& rebuilt) {
    const QByteArray original = ReadInputFile(path, RegularFileSize(path));
    const auto [here, there] =
        std::mismatch(original.begin(), original.end(), rebuilt.begin(), rebuilt.end());
    return here == original.end() && there == rebuilt.end() ? -1 : here - original.begin();
}

QString describeOffset(qint64 offset, const WholePackage& whole) {
    const auto formsEnd = static_cast<qint64>(whole.recordOffsets.front());
    if (offset < static_cast<qint64>(FormsOffset)) {
        return "in the header";
    }
    if (offset < formsEnd) {
        return QString("in form %1")
            .arg((offset - static_cast<qint64>(FormsOffset)) / static_cast<qint64>(FormSize));
    }
    const auto next = std::upper_bound(whole.recordOffsets.begin(), whole.recordOffsets.end(),
                                       static_cast<std::uint64_t>(offset));
    return QString("in record %1").arg(next - whole.recordOffsets.begin() - 1);
}

// Builds the written bank as mkpackage would, to tell what it needs before it builds and
// whether the package comes back byte for byte.
void checkRebuild(const QByteArray& json, const QByteArray& csv, const ExtractRequest& request,
                  const WholePackage& whole, BankProblems& problems) {
    BankProblems rebuild;
    PackageContents contents =
        ParseQuestionBank(json, rebuild, [&](const QString&, BankProblems& found) {
            BankProblems fromTable(request.csv);
            auto records = ReadCsvRecords(csv, fromTable);
            found.merge(fromTable);
            return records;
        });
    for (const std::string& error : rebuild.errors()) {
        problems.warning("", QString("the bank needs a change before it builds: %1")
                                 .arg(QString::fromStdString(error)));
    }
    if (rebuild.hasErrors()) {
        return;
    }
    contents.scrambleKey = request.scrambleKey;
    const qint64 difference = firstDifference(request.package, EncodePackage(contents));
    if (difference >= 0) {
        problems.warning("", QString("building the bank gives a package that differs from %1 "
                                     "from byte %2 (%3) on, in bytes no program reads or in "
                                     "record numbers beyond 65535")
                                 .arg(request.package)
                                 .arg(difference)
                                 .arg(describeOffset(difference, whole)));
    }
}

} // namespace

std::string ExtractBank(const ExtractRequest& request, BankProblems& problems) {
    for (const QString& output : {request.bank, request.csv}) {
        if (SameFile(output, request.package)) {
            problems.error(output, "is the package itself; give the bank another name");
            return {};
        }
    }
    if (!request.csv.isEmpty() &&
        QFileInfo(request.bank).absoluteFilePath() == QFileInfo(request.csv).absoluteFilePath()) {
        problems.error(request.csv, "is the bank itself; give the table another name");
        return {};
    }
    BankProblems fromPackage(request.package);
    WholePackage whole;
    try {
        whole = ReadWholePackage(request.package, request.scrambleKey, fromPackage);
    } catch (const BankError& e) {
        fromPackage.merge(e);
    }
    if (!fromPackage.hasErrors()) {
        requireUtf8(whole.contents, fromPackage);
    }
    problems.merge(fromPackage);
    if (problems.hasErrors()) {
        return {};
    }
    PackageContents& contents = whole.contents;
    const std::uint8_t unnamedFlags =
        contents.header.Flags & ~(pfShortTest | pfDomainAreas | pfPhaseAreas | pfClassExam);
    if (unnamedFlags != 0) {
        problems.warning("flags", QString("bits 0x%1 have no name and are left out; no program "
                                          "reads them")
                                      .arg(unnamedFlags, 2, 16, QChar('0')));
    }
    // The runner uses the low 16 bits of a question number as the record number.
    for (TestForm& form : contents.forms) {
        for (auto& number : form.QuestionNumbers) {
            number = static_cast<std::uint16_t>(number);
        }
    }

    QByteArray csv;
    QString recordsFrom;
    if (!request.csv.isEmpty()) {
        csv = WriteCsvRecords(contents.records);
        warnAboutFormulas(contents.records, problems);
        recordsFrom = QFileInfo(request.bank)
                          .dir()
                          .relativeFilePath(QFileInfo(request.csv).absoluteFilePath());
        WriteOutputFile(request.csv, csv);
    }
    const QByteArray json = WriteBankJson(contents, recordsFrom);
    WriteOutputFile(request.bank, json);
    checkRebuild(json, csv, request, whole, problems);

    const auto empty = std::count_if(contents.records.begin(), contents.records.end(),
                                     [](const DataRecord& r) { return r.Area == 0; });
    return QString("%1: \"%2\", %3 forms, %4 records (%5 empty) written to %6\n")
        .arg(request.package, QString::fromStdString(contents.header.Title))
        .arg(contents.forms.size())
        .arg(contents.records.size())
        .arg(empty)
        .arg(request.csv.isEmpty() ? request.bank : request.bank + " and " + request.csv)
        .toStdString();
}

} // namespace mkpackage
