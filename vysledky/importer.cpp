#include "importer.h"

#include "resultfiles.h"
#include "terminaltext.h"
#include "texts.h"

#include <QElapsedTimer>

#include <optional>

namespace vysledky {

namespace {

// A batch is stored after this many files or this long, whichever comes first: few transactions,
// and the window's progress still moves.
constexpr std::size_t BatchFiles = 256;
constexpr qint64 BatchMilliseconds = 200;

// File names come with any bytes: shown with control characters and broken UTF-8 escaped.
QString shown(const std::string& path) {
    return QString::fromStdString(TerminalSafe(path));
}

QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load();
}

} // namespace

int ImportTally::Done() const {
    return counts[0] + counts[1] + counts[2] + counts[3];
}

struct Importer::Pending {
    ImportedFile file;
    std::optional<NewResult> result;
    std::optional<StudentRow> row;
};

ImportTally Importer::Import(const std::vector<std::string>& paths, const Report& report,
                             const std::atomic<bool>* cancel) {
    ImportTally tally;
    std::vector<Pending> batch;
    QElapsedTimer sinceStored;
    sinceStored.start();
    WalkResultFiles(paths, [&](const FoundEntry& entry) {
        if (cancelled(cancel)) {
            tally.cancelled = true;
            return false;
        }
        switch (entry.kind) {
        case FoundEntry::File:
            batch.push_back(prepare(entry.path));
            break;
        case FoundEntry::Unreadable:
            batch.push_back(
                {{ImportedFile::Refused, entry.path,
                  RefusedLine(shown(entry.path), RefusalText(Refusal::Unreadable, entry.error, 0))},
                 {},
                 {}});
            break;
        case FoundEntry::EmptyFolder:
            batch.push_back({{ImportedFile::Refused, entry.path,
                              RefusedLine(shown(entry.path), EmptyFolderText())},
                             {},
                             {}});
            break;
        }
        if (batch.size() >= BatchFiles || sinceStored.elapsed() >= BatchMilliseconds) {
            store(batch, tally, report);
            sinceStored.restart();
        }
        return true;
    });
    if (!tally.cancelled) {
        store(batch, tally, report);
    }
    return tally;
}

Importer::Pending Importer::prepare(const std::string& path) const {
    DecodeOutcome decoded = DecodeResultFile(path, scrambleKey_);
    if (!decoded.result) {
        return {{ImportedFile::Refused, path,
                 RefusedLine(shown(path),
                             RefusalText(decoded.refusal, decoded.error, decoded.likelyKey))},
                {},
                {}};
    }
    NewResult result;
    result.bytes = QByteArray::fromStdString(decoded.bytes);
    result.scrambleKey = scrambleKey_;
    result.result.student = StudentName(path);
    result.result.source = path;
    result.result.file = std::move(*decoded.result);
    const bool held = package_ && package_->Holds(result.result.file);
    result.result.rule = held ? package_->rule : InferredRule();
    StudentRow row = EvaluateStudents({result.result}, held ? package_ : nullptr).front();
    return {{ImportedFile::Imported, path, {}}, std::move(result), std::move(row)};
}

void Importer::store(std::vector<Pending>& batch, ImportTally& tally, const Report& report) {
    std::vector<NewResult> results;
    for (Pending& pending : batch) {
        if (pending.result) {
            results.push_back(std::move(*pending.result));
        }
    }
    const std::vector<Gradebook::Added> added = gradebook_.Add(results);

    // What the new results share with the whole gradebook: the same answers, the same student.
    std::vector<StoredResult> subjects;
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (added[i].added) {
            subjects.push_back(results[i].result);
            subjects.back().id = added[i].id;
        }
    }
    std::vector<const StoredResult*> subjectPointers, poolPointers;
    for (const StoredResult& subject : subjects) {
        subjectPointers.push_back(&subject);
    }
    const std::vector<StoredResult> pool =
        subjects.empty() ? std::vector<StoredResult>{} : gradebook_.Related(subjectPointers);
    for (const StoredResult& stored : pool) {
        poolPointers.push_back(&stored);
    }
    const std::vector<Warnings> warnings = WarningsAmong(subjectPointers, poolPointers);

    std::size_t next = 0, nextSubject = 0;
    for (Pending& pending : batch) {
        ImportedFile& file = pending.file;
        if (pending.row) {
            const Gradebook::Added& outcome = added[next];
            const NewResult& result = results[next++];
            const StudentRow& row = *pending.row;
            const QString student = utf8(result.result.student);
            if (!outcome.added) {
                file.kind = ImportedFile::AlreadyThere;
                file.line = outcome.existingStudent == student
                                ? AlreadyThereLine(shown(file.path), student)
                                : AlreadyThereAsOtherLine(shown(file.path), outcome.existingStudent,
                                                          student);
            } else {
                // A form that is not found flags the file; several that fit are only told.
                const QString formProblem = row.form && row.form->kind == FormMatch::SeveralForms
                                                ? FormProblemText(*row.form)
                                                : QString();
                file.kind =
                    row.evaluation.Flagged() ? ImportedFile::Flagged : ImportedFile::Imported;
                file.line = WithFormProblem(
                    row.evaluation.Flagged() ? FlaggedLine(shown(file.path), student, FlagText(row))
                                             : ImportedLine(shown(file.path), student),
                    formProblem);
                const Warnings& warned = warnings[nextSubject++];
                if (warned.Any()) {
                    file.warned = true;
                    file.line = WithWarnings(file.line, WarningText(warned));
                    ++tally.warned;
                }
            }
        }
        ++tally.counts[static_cast<std::size_t>(file.kind)];
        if (report) {
            report(file);
        }
    }
    batch.clear();
}

int CountResultFiles(const std::vector<std::string>& paths, const std::atomic<bool>* cancel) {
    int count = 0;
    WalkResultFiles(paths, [&](const FoundEntry&) {
        ++count;
        return !cancelled(cancel);
    });
    return count;
}

} // namespace vysledky
