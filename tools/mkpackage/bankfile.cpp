/*
 * Loads a bank from disk together with the records file its "recordsFrom" names, and checks that
 * record pictures exist. LoadQuestionBank hands ParseQuestionBank a loader that joins the name to
 * the bank's folder and calls LoadRecords. LoadRecords picks the CSV or JSON reader by extension
 * and gathers that file's problems in its own collector before merging them into the caller's.
 * CheckPictures runs later, over the records and their places, and warns about each named picture
 * that is not a file in the folder.
 */
#include "bankfile.h"

#include "csvrecords.h"
#include "files.h"
#include "texts.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace mkpackage {

namespace {

std::vector<formats::DataRecord> recordsOfJsonBank(const QByteArray& json, BankProblems& problems) {
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(json.startsWith("\xEF\xBB\xBF") ? json.mid(3) : json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        !document.object().contains("records")) {
        problems.error("", mkpackage::Texts::tr("není banka JSON se záznamy (records)"));
        return {};
    }
    return ParseRecordList(document.object().value("records"), "records", problems);
}

bool isTable(const QString& path) {
    return path.endsWith(".csv", Qt::CaseInsensitive);
}

} // namespace

Records LoadRecords(const QString& path, BankProblems& problems) {
    // `found` carries this path and its table flag, so each problem from this file is prefixed
    // with the file's name.
    BankProblems found(path, isTable(path));
    // The records start empty, with places for this path, so an unreadable file still returns an
    // empty but usable result.
    Records records{
        {}, isTable(path) ? RecordPlaces::InTable(path, {}, {}) : RecordPlaces::InJson(path)};
    try {
        const QByteArray bytes = ReadInputFile(path);
        if (isTable(path)) {
            records = ReadCsvRecords(bytes, found);
        } else {
            records.list = recordsOfJsonBank(bytes, found);
        }
    } catch (const BankError& e) {
        // A BankError thrown while reading becomes errors of this file instead of leaving the
        // function, so the bank's other problems are still reported.
        found.merge(e);
    }
    problems.merge(found);
    return records;
}

QuestionBank LoadQuestionBank(const QByteArray& json, const QString& folder,
                              BankProblems& problems) {
    return ParseQuestionBank(json, problems, [&](const QString& name, BankProblems& found) {
        // The name is resolved against the bank's folder and cleaned, so "../x.csv" ends up beside
        // that folder; its extension picks the reader.
        return LoadRecords(QDir::cleanPath(QDir(folder).filePath(name)), found);
    });
}

QuestionBank LoadQuestionBank(const QString& path, BankProblems& problems) {
    // The bank itself is read outside any catch, so a bank file that cannot be read throws to the
    // caller.
    return LoadQuestionBank(ReadInputFile(path), QFileInfo(path).path(), problems);
}

PictureCheck CheckPictures(const std::vector<formats::DataRecord>& records,
                           const RecordPlaces& places, const QString& folder,
                           BankProblems& problems) {
    PictureCheck check;
    BankProblems found = places.problems();
    for (std::size_t r = 0; r < records.size(); ++r) {
        const QString name = QString::fromStdString(records[r].PictureFile);
        // The test runner shows no picture for a name of three bytes or fewer.
        if (records[r].Area == 0 || records[r].PictureFile.size() <= 3) {
            continue;
        }
        ++check.named;
        const QString path = QDir(folder).filePath(name);
        // A directory with the picture's name is not a file, so it counts as missing.
        if (QFileInfo(path).isFile()) {
            check.found << path;
            continue;
        }
        ++check.missing;
        found.warning(
            places.of(r, PictureField),
            mkpackage::Texts::tr("%1 není ve složce %2; test ho hledá ve složce, ze které se "
                                 "spouští, zkopírujte ho tedy k balíku a test spouštějte tam"),
            {name, QDir::toNativeSeparators(QDir(folder).absolutePath())});
    }
    problems.merge(found);
    return check;
}

} // namespace mkpackage
