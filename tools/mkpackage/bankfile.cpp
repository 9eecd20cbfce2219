#include "bankfile.h"

#include "bank.h"
#include "csvrecords.h"
#include "files.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace mkpackage {

namespace {

std::vector<DataRecord> recordsOfJsonBank(const QByteArray& json, BankProblems& problems) {
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(json.startsWith("\xEF\xBB\xBF") ? json.mid(3) : json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        !document.object().contains("records")) {
        problems.error("", "is not a JSON bank with records");
        return {};
    }
    return ParseRecordList(document.object().value("records"), "records", problems);
}

} // namespace

std::vector<DataRecord> LoadRecords(const QString& path, BankProblems& problems) {
    BankProblems found(path);
    std::vector<DataRecord> records;
    try {
        const QByteArray bytes = ReadInputFile(path);
        records = path.endsWith(".csv", Qt::CaseInsensitive) ? ReadCsvRecords(bytes, found)
                                                             : recordsOfJsonBank(bytes, found);
    } catch (const BankError& e) {
        found.merge(e);
    }
    problems.merge(found);
    return records;
}

PackageContents LoadQuestionBank(const QByteArray& json, const QString& folder,
                                 BankProblems& problems) {
    return ParseQuestionBank(json, problems, [&](const QString& name, BankProblems& found) {
        return LoadRecords(QDir::cleanPath(QDir(folder).filePath(name)), found);
    });
}

PackageContents LoadQuestionBank(const QString& path, BankProblems& problems) {
    return LoadQuestionBank(ReadInputFile(path), QFileInfo(path).path(), problems);
}

PictureCheck CheckPictures(const std::vector<DataRecord>& records, const QString& folder,
                           BankProblems& problems) {
    PictureCheck check;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const QString name = QString::fromStdString(records[r].PictureFile);
        // The test runner shows no picture for a name of three bytes or fewer.
        if (records[r].Area == 0 || records[r].PictureFile.size() <= 3) {
            continue;
        }
        ++check.named;
        if (!QFileInfo(QDir(folder).filePath(name)).isFile()) {
            ++check.missing;
            problems.warning(QString("records[%1].picture").arg(r),
                             QString("%1 is not in %2; copy it beside the package")
                                 .arg(name, QDir::toNativeSeparators(QDir(folder).absolutePath())));
        }
    }
    return check;
}

} // namespace mkpackage
