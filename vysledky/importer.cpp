#include "importer.h"

#include "resultfiles.h"
#include "terminaltext.h"
#include "texts.h"

#include <QElapsedTimer>

#include <algorithm>
#include <exception>
#include <future>
#include <optional>
#include <system_error>

namespace vysledky {

namespace {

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

// A file read and decoded, waiting for its batch to be stored, with what its line will say; or
// one refused, told in its turn.
struct Importer::Pending {
    ImportedFile file;
    std::optional<NewResult> result;
    QString flags;       // why it does not add up; empty when it does
    QString formProblem; // several forms of the package fit it

    std::exception_ptr failure; // thrown while it was read, thrown again in its turn

    static Pending Refused(const std::string& path, const QString& reason) {
        return {{ImportedFile::Refused, path, RefusedLine(shown(path), reason)}, {}, {}, {}, {}};
    }
};

ImportTally Importer::Import(const std::vector<std::string>& paths, const Report& report,
                             const std::atomic<bool>* cancel) {
    ImportTally tally;
    // Files are read and decoded on threads of their own while the walk goes on, and a batch is
    // stored while the next one is read. A few threads keep well ahead of the store; more would
    // only take the cores it needs, and one for each file would cost more to start than to read.
    // Plain threads: Qt's would each take a file descriptor, which an import short of them must not
    // die for. Those still reading when the import ends early are waited for as their futures go.
    constexpr std::size_t FilesPerTask = 250;
    std::vector<FoundEntry> found; // not handed over yet
    std::vector<Task> reading, waiting;
    std::size_t readingFiles = 0;
    const auto handOver = [&] {
        if (found.empty()) {
            return;
        }
        const auto read = [this, entries = std::move(found)] { return prepared(entries); };
        found.clear();
        try {
            reading.push_back(std::async(std::launch::async, read));
        } catch (const std::system_error&) {
            // No thread to be had: read in its turn.
            reading.push_back(std::async(std::launch::deferred, read));
        }
    };
    const auto storeWaiting = [&] {
        handOver();
        try {
            store(waiting, tally, report);
        } catch (const std::exception& e) {
            // The files read after the failed batch are not stored either, and are told so.
            notStored(taken(reading), DescribeError(e), tally, report);
            throw;
        }
        waiting = std::move(reading);
        reading.clear();
        readingFiles = 0;
    };
    QElapsedTimer sinceStored;
    sinceStored.start();
    WalkResultFiles(paths, [&](const FoundEntry& entry) {
        if (cancelled(cancel)) {
            tally.cancelled = true;
            return false;
        }
        found.push_back(entry);
        ++readingFiles;
        if (found.size() >= FilesPerTask) {
            handOver();
        }
        if (readingFiles >= batches_.files || sinceStored.elapsed() >= batches_.time.count()) {
            storeWaiting();
            sinceStored.restart();
        }
        return true;
    });
    if (!tally.cancelled) {
        storeWaiting();
        storeWaiting();
    }
    return tally;
}

std::vector<Importer::Pending> Importer::prepared(const std::vector<FoundEntry>& entries) const {
    std::vector<Pending> batch;
    batch.reserve(entries.size());
    for (const FoundEntry& entry : entries) {
        switch (entry.kind) {
        case FoundEntry::File:
            try {
                batch.push_back(prepare(entry.path));
            } catch (...) {
                batch.push_back(Pending::Refused(entry.path, {}));
                batch.back().failure = std::current_exception();
            }
            break;
        case FoundEntry::Unreadable:
            batch.push_back(Pending::Refused(
                entry.path, RefusalText(formats::Refusal::Unreadable, entry.error, 0)));
            break;
        case FoundEntry::EmptyFolder:
            batch.push_back(Pending::Refused(entry.path, EmptyFolderText()));
            break;
        }
    }
    return batch;
}

Importer::Pending Importer::prepare(const std::string& path) const {
    formats::DecodeOutcome decoded = formats::DecodeResultFile(path, scrambleKey_);
    if (!decoded.result) {
        return Pending::Refused(path,
                                RefusalText(decoded.refusal, decoded.error, decoded.likelyKey));
    }
    NewResult result;
    result.bytes = QByteArray::fromStdString(decoded.bytes);
    result.scrambleKey = scrambleKey_;
    result.result.student = StudentName(path);
    result.result.source = path;
    result.result.file = std::move(*decoded.result);
    const bool held = package_ && package_->Holds(result.result.file);
    result.result.rule = held ? package_->rule : InferredRule();
    // The files imported with a package are its class: each is checked against its forms.
    const StudentRow row = EvaluateStudents({result.result}, package_, PackageScope::Every).front();
    // A form that is not found flags the file; several that fit are only told.
    QString formProblem = row.form && row.form->kind == FormMatch::SeveralForms
                              ? FormProblemText(*row.form)
                              : QString();
    return {{ImportedFile::Imported, path, {}},
            std::move(result),
            FlagText(row),
            std::move(formProblem),
            {}};
}

std::vector<Importer::Pending> Importer::taken(std::vector<Task>& read) {
    std::vector<Pending> batch;
    for (Task& task : read) {
        for (Pending& pending : task.get()) {
            batch.push_back(std::move(pending));
        }
    }
    read.clear();
    return batch;
}

void Importer::notStored(std::vector<Pending> batch, const QString& reason, ImportTally& tally,
                         const Report& report) {
    for (Pending& pending : batch) {
        if (pending.result || pending.failure) {
            pending.file.line = NotStoredLine(shown(pending.file.path), reason);
        }
        ++tally.counts[static_cast<std::size_t>(ImportedFile::Refused)];
        if (report) {
            report(pending.file);
        }
    }
}

void Importer::store(std::vector<Task>& read, ImportTally& tally, const Report& report) {
    if (read.empty()) {
        return;
    }
    std::vector<Pending> batch = taken(read);
    for (const Pending& pending : batch) {
        if (pending.failure) {
            std::rethrow_exception(pending.failure);
        }
    }
    std::vector<NewResult> results;
    for (Pending& pending : batch) {
        if (pending.result) {
            results.push_back(std::move(*pending.result));
        }
    }
    std::vector<Gradebook::Added> added;
    try {
        added = gradebook_.Add(results);
    } catch (const std::exception& e) {
        notStored(std::move(batch), DescribeError(e), tally, report);
        throw;
    }

    // What the new results share with the whole gradebook: the same answers, the same student.
    std::vector<StoredResult> subjects;
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (added[i].added) {
            subjects.push_back(results[i].result);
            subjects.back().id = added[i].id;
            subjects.back().digest = added[i].digest;
        }
    }
    std::vector<const StoredResult*> subjectPointers;
    for (const StoredResult& subject : subjects) {
        subjectPointers.push_back(&subject);
    }
    std::vector<const StoredResult*> poolPointers = subjectPointers;
    const std::vector<StoredResult> pool = gradebook_.Related(subjects);
    for (const StoredResult& stored : pool) {
        poolPointers.push_back(&stored);
    }
    const std::vector<Warnings> warnings = WarningsAmong(subjectPointers, poolPointers);

    std::size_t next = 0, nextSubject = 0;
    for (Pending& pending : batch) {
        ImportedFile& file = pending.file;
        if (pending.result) {
            const Gradebook::Added& outcome = added[next];
            const NewResult& result = results[next++];
            const QString student = utf8(result.result.student);
            if (!outcome.added) {
                file.kind = ImportedFile::AlreadyThere;
                file.line = AlreadyThereLine(shown(file.path), student);
            } else {
                const bool flagged = !pending.flags.isEmpty();
                file.kind = flagged ? ImportedFile::Flagged : ImportedFile::Imported;
                file.line =
                    WithFormProblem(flagged ? FlaggedLine(shown(file.path), student, pending.flags)
                                            : ImportedLine(shown(file.path), student),
                                    pending.formProblem);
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
