#include "build.h"

#include "bankfile.h"
#include "files.h"
#include "testforms.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace mkpackage {

namespace {

// A CSV table given on its own becomes a bank that takes its records from it, so the settings
// go through the same checks as a bank's.
QByteArray bankOfTable(const QString& table, const PackageSettings& settings) {
    const QJsonObject bank{
        {"title", settings.title},
        {"language", settings.language},
        {"flags", QJsonArray::fromStringList(settings.flags)},
        {"generateForms", QJsonObject{{"count", settings.forms}}},
        {"recordsFrom", QFileInfo(table).fileName()},
    };
    return QJsonDocument(bank).toJson();
}

std::string summary(const BuildRequest& request, const PackageContents& contents,
                    const PictureCheck& pictures) {
    const int positions = PositionsPerForm(contents.header.Flags);
    const auto empty = std::count_if(contents.records.begin(), contents.records.end(),
                                     [](const DataRecord& r) { return r.Area == 0; });
    QString text = QString("%1: \"%2\", language %3, %4, %5 forms\n  %6 records (%7 empty), ")
                       .arg(request.package, QString::fromStdString(contents.header.Title))
                       .arg(contents.header.LanguageByte)
                       .arg(DescribePositions(contents.header.Flags))
                       .arg(contents.forms.size())
                       .arg(contents.records.size())
                       .arg(empty);
    text += pictures.missing == 0 ? QString("%1 pictures, all found\n").arg(pictures.named)
                                  : QString("%1 pictures, %2 of them missing (see the warnings)\n")
                                        .arg(pictures.named)
                                        .arg(pictures.missing);
    std::string lines = text.toStdString();
    for (std::size_t f = 0; f < contents.forms.size(); ++f) {
        lines += "  form " + std::to_string(f) + ": " +
                 DescribeForm(contents.forms[f], positions, contents.records) + "\n";
    }
    return lines;
}

} // namespace

bool IsCsvTable(const QString& path) {
    return path.endsWith(".csv", Qt::CaseInsensitive);
}

std::string BuildPackage(const BuildRequest& request, BankProblems& problems) {
    if (SameFile(request.package, request.bank)) {
        problems.error(request.package, "is the bank itself; give the package another name");
        return {};
    }
    const QString folder = QFileInfo(request.bank).path();
    // Problems of the settings given as options name no file.
    BankProblems found(IsCsvTable(request.bank) ? QString() : request.bank);
    PackageContents contents;
    try {
        contents =
            IsCsvTable(request.bank)
                ? LoadQuestionBank(bankOfTable(request.bank, request.settings), folder, found)
                : LoadQuestionBank(request.bank, found);
    } catch (const BankError& e) {
        found.merge(e);
    }
    const PictureCheck pictures = CheckPictures(
        contents.records, request.pictures.isEmpty() ? folder : request.pictures, found);
    problems.merge(found);
    if (problems.hasErrors()) {
        return {};
    }
    contents.scrambleKey = request.scrambleKey;
    WriteOutputFile(request.package, QByteArray::fromStdString(EncodePackage(contents)));
    return summary(request, contents, pictures);
}

} // namespace mkpackage
