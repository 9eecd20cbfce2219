#include "importer.h"

#include "resultfiles.h"
#include "texts.h"

#include <QFile>

#include <algorithm>

namespace vysledky {

namespace {

QString fromPath(const std::string& path) {
    return QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size()));
}

QByteArray fileBytes(const std::string& path) {
    QFile file(fromPath(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

std::vector<ImportedFile> Importer::Import(const QStringList& paths,
                                           const std::function<void(const ImportedFile&)>& report) {
    std::vector<std::string> given;
    for (const QString& path : paths) {
        given.push_back(path.toLocal8Bit().toStdString());
    }
    const FoundFiles found = FindResultFiles(given);
    std::vector<ImportedFile> files;
    const auto done = [&](ImportedFile file) {
        if (report) {
            report(file);
        }
        files.push_back(std::move(file));
    };
    for (const std::string& folder : found.emptyFolders) {
        done({ImportedFile::Refused, fromPath(folder),
              RefusedLine(fromPath(folder), EmptyFolderText())});
    }
    for (const std::string& path : found.files) {
        done(importFile(path));
    }
    return files;
}

ImportedFile Importer::importFile(const std::string& path) {
    const QString shown = fromPath(path);
    const DecodeOutcome decoded = DecodeResultFile(path, scrambleKey_);
    if (!decoded.result) {
        return {
            ImportedFile::Refused, shown,
            RefusedLine(shown, RefusalText(decoded.refusal, decoded.detail, decoded.likelyKey))};
    }
    NewResult result;
    result.bytes = fileBytes(path);
    if (result.bytes.isEmpty()) {
        return {ImportedFile::Refused, shown,
                RefusedLine(shown, RefusalText(Refusal::Unreadable, "", 0))};
    }
    result.scrambleKey = scrambleKey_;
    result.result.student = StudentName(path);
    result.result.source = path;
    result.result.file = *decoded.result;
    const bool held = package_ && package_->Holds(result.result.file);
    result.result.rule = held ? package_->rule : InferredRule();

    const StudentRow row = EvaluateStudents({result.result}, held ? package_ : nullptr).front();
    const QString student = QString::fromLocal8Bit(result.result.student.c_str());
    const Gradebook::Added added = gradebook_.Add(result);
    // A form that is not found flags the file; several that fit are only told.
    const QString formProblem = row.form && row.form->kind == FormMatch::SeveralForms
                                    ? FormProblemText(*row.form)
                                    : QString();
    if (!added.added) {
        const QString line = added.existingStudent == student
                                 ? AlreadyThereLine(shown, student)
                                 : AlreadyThereAsOtherLine(shown, added.existingStudent, student);
        return {ImportedFile::AlreadyThere, shown, line};
    }
    if (row.evaluation.Flagged()) {
        return {ImportedFile::Flagged, shown,
                WithFormProblem(FlaggedLine(shown, student, FlagText(row)), formProblem)};
    }
    return {ImportedFile::Imported, shown,
            WithFormProblem(ImportedLine(shown, student), formProblem)};
}

bool AnyRefused(const std::vector<ImportedFile>& files) {
    return std::any_of(files.begin(), files.end(),
                       [](const ImportedFile& file) { return file.kind == ImportedFile::Refused; });
}

} // namespace vysledky
