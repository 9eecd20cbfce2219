/*
 * Turns the program's errors, file refusals, evaluation issues and warnings into sentences for the
 * user, and builds the lines of an import report. Every text goes through Texts::tr with its
 * placeholders filled by arg, and paths taken from errors pass through TerminalSafe before they
 * are shown. Functions that return an empty string for the normal case, such as FormProblemText
 * and WarningText, pair with WithFormProblem and WithWarnings, which then leave a line unchanged.
 */
#include "texts.h"

#include "exports.h"
#include "fileerrortext.h"
#include "gradebook.h"
#include "ioerror.h"
#include "package.h"
#include "terminaltext.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <cerrno>
#include <cmath>

namespace vysledky {

namespace {

QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

namespace {

// Each gradebook failure kind gets its own sentence about the database at where; Failed, and any
// kind not listed, falls through to where and the error's detail.
QString gradebookErrorText(const GradebookError& error) {
    const QString& where = error.where();
    switch (error.kind()) {
    case GradebookError::BadUrl:
        return Texts::tr("%1 není adresa databáze: %2").arg(where, error.detail());
    case GradebookError::NoDriver:
        return Texts::tr("chybí ovladač databáze %1").arg(where);
    case GradebookError::NoDescriptors:
        // Running out of file descriptors is reported with the system's own text for EMFILE rather
        // than the driver's detail.
        return Texts::tr("%1: databázi nelze otevřít: %2").arg(where, SystemErrorReason(EMFILE));
    case GradebookError::CannotOpen:
        return Texts::tr("%1: databázi nelze otevřít: %2").arg(where, error.detail());
    case GradebookError::Missing:
        return Texts::tr("%1: žákovská kniha neexistuje; založí ji příkaz import").arg(where);
    case GradebookError::NotAGradebook:
        return Texts::tr("%1 není žákovská kniha programu vysledky").arg(where);
    case GradebookError::Newer:
        // Numbers are filled by chained arg calls: the gradebook's schema version first, then the
        // highest one this program knows.
        return Texts::tr("%1: žákovskou knihu založila novější verze programu (schéma %2, tato "
                         "verze zná nejvýše %3)")
            .arg(where)
            .arg(error.version())
            .arg(error.latest());
    case GradebookError::ReadOnly:
        return Texts::tr("%1: do žákovské knihy nelze zapisovat").arg(where);
    case GradebookError::DiskFull:
        // A full disk reads as the system's text for ENOSPC.
        return Texts::tr("%1: %2").arg(where, SystemErrorReason(ENOSPC));
    case GradebookError::Failed:
        break;
    }
    return Texts::tr("%1: %2").arg(where, error.detail());
}

} // namespace

QString DescribeError(const std::exception& error) {
    // Types are checked in this order and the first match wins; anything else shows its what()
    // text, taken as UTF-8.
    if (const auto* replaces = dynamic_cast<const ReplacesInputError*>(&error)) {
        const ReadFile& input = replaces->input();
        // Names the input that would be overwritten, a gradebook or a package, and asks for
        // another output name.
        return Texts::tr("výstup %1 by přepsal soubor %2 (%3), ze kterého se čte; dejte výstupu "
                         "jiné jméno")
            .arg(QString::fromStdString(TerminalSafe(replaces->target())),
                 QString::fromStdString(TerminalSafe(input.path)),
                 input.role == ReadFile::GradebookFile ? Texts::tr("žákovská kniha")
                                                       : Texts::tr("balík"));
    }
    if (const auto* gradebook = dynamic_cast<const GradebookError*>(&error)) {
        return gradebookErrorText(*gradebook);
    }
    if (const auto* io = dynamic_cast<const IoError*>(&error)) {
        // An IoError without a path shows only its reason.
        return io->path().empty()
                   ? FileErrorReason(*io)
                   : Texts::tr("%1: %2").arg(QString::fromStdString(TerminalSafe(io->path())),
                                             FileErrorReason(*io));
    }
    return QString::fromUtf8(error.what());
}

QString PackageErrorText(const QString& path, const std::exception& error) {
    QString reason;
    // Not being a package gets its own wording; file errors and other exceptions give their reason
    // after the path.
    if (dynamic_cast<const formats::NotAPackageError*>(&error)) {
        reason = Texts::tr("není to testový balík");
    } else if (const auto* io = dynamic_cast<const IoError*>(&error)) {
        reason = FileErrorReason(*io);
    } else {
        reason = QString::fromUtf8(error.what());
    }
    return Texts::tr("%1: balík nelze přečíst: %2").arg(path, reason);
}

QString RefusalText(formats::Refusal refusal, int error, std::uint8_t likelyKey) {
    // error is read only for Unreadable and likelyKey only for OtherKey.
    switch (refusal) {
    case formats::Refusal::Folder:
        return Texts::tr("je to složka");
    case formats::Refusal::NotRegularFile:
        return FileErrorReason(IoError(IoError::NotRegularFile));
    case formats::Refusal::Unreadable:
        return Texts::tr("nelze přečíst (%1)").arg(SystemErrorReason(error));
    case formats::Refusal::Empty:
        return Texts::tr("prázdný soubor");
    case formats::Refusal::TooLarge:
        return Texts::tr("příliš velký na soubor s výsledkem");
    case formats::Refusal::CutShort:
        return Texts::tr("soubor je zkrácený");
    case formats::Refusal::TrailingBytes:
        return Texts::tr("za koncem výsledku následují další bajty");
    case formats::Refusal::OtherKey:
        return Texts::tr("zakódováno jiným klíčem (nejspíše %1), zadejte --scramble-key")
            .arg("0x" + QString::number(likelyKey, 16).toUpper().rightJustified(2, '0'));
    // NotResultFile and any unlisted value get the generic refusal below.
    case formats::Refusal::NotResultFile:
        break;
    }
    return Texts::tr("není to soubor s výsledkem");
}

QString EmptyFolderText() {
    return Texts::tr("složka neobsahuje žádný soubor s výsledkem");
}

QString IssueText(const Issue& issue, const Evaluation& evaluation, const ExamRule& rule,
                  const formats::ResultRecord& file) {
    switch (issue.kind) {
    case IssueKind::PercentMismatch:
        // Fills the recorded percent, right answers, positions and expected percent in that order.
        return Texts::tr("uvádí %1 %, ale %2 správně z %3 dává %4 %")
            .arg(issue.recorded)
            .arg(evaluation.right)
            .arg(evaluation.positions)
            .arg(issue.expected);
    case IssueKind::PercentOutOfReach:
        return Texts::tr(
                   "uvádí %1 %, ale %2 správně z %3 zaznamenaných pozic (z %4) dovoluje jen %5 až "
                   "%6 %")
            .arg(issue.recorded)
            .arg(evaluation.right)
            .arg(evaluation.positions)
            .arg(rule.questionCount)
            .arg(issue.expected)
            .arg(issue.highest);
    case IssueKind::PassedByteInvalid:
        return Texts::tr("bajt „splněno“ má neplatnou hodnotu %1").arg(issue.recorded);
    case IssueKind::PassedMismatch:
        // recorded picks the wording: a file claiming a pass that the rule denies, or claiming a
        // fail that the rule grants.
        return (issue.recorded
                    ? Texts::tr("uvádí splněno, ale %1 % za %2 min nesplňuje práh %3 % a "
                                "limit %4 min")
                    : Texts::tr("uvádí nesplněno, ale %1 % za %2 min splňuje práh %3 % a "
                                "limit %4 min"))
            .arg(evaluation.positions == rule.questionCount
                     ? PercentOf(evaluation.right, evaluation.positions)
                     : static_cast<long long>(file.percent))
            .arg(MinutesText(file))
            .arg(rule.threshold)
            .arg(rule.timeLimit);
    case IssueKind::StrayAnswerBits:
        // When the rule did not come from a package, the text adds a hint to give --package.
        return rule.fromPackage
                   ? Texts::tr("odpovědi i mimo %1 pozic testu").arg(evaluation.positions)
                   : Texts::tr("odpovědi i mimo %1 pozic testu (balík neznámý, zadejte --package)")
                         .arg(evaluation.positions);
    case IssueKind::NoMatchingForm:
        return Texts::tr("klíče odpovědí nepatří žádnému testu balíku");
    case IssueKind::OtherPackage:
        return Texts::tr("uvádí jiný balík, než je zadaný: %1, „%2“")
            .arg(utf8(file.packageFileName), utf8(file.title));
    }
    // Issue kinds not listed give an empty text.
    return {};
}

QString MinutesText(const formats::ResultRecord& file) {
    const double minutes = file.MinutesValue();
    // A minutes field that is not a number is shown as the file wrote it; otherwise with three
    // decimals in the user's locale, e.g. 12.5 as 12.500 or 12,500.
    return std::isnan(minutes) ? utf8(file.Minutes()) : QLocale().toString(minutes, 'f', 3);
}

QString FlagText(const StudentRow& row) {
    QStringList reasons;
    for (const Issue& issue : row.evaluation.issues) {
        reasons << IssueText(issue, row.evaluation, row.rule, row.stored.file);
    }
    return reasons.join("; ");
}

QString FormProblemText(const FormMatch& match) {
    switch (match.kind) {
    case FormMatch::NoForm:
        return Texts::tr("klíčům neodpovídá žádný test balíku");
    case FormMatch::SeveralForms: {
        QStringList forms;
        // Candidate forms are listed by number, e.g. forms 2 and 5 as (2, 5).
        for (int form : match.candidates) {
            forms << QString::number(form);
        }
        return Texts::tr("klíčům odpovídá více testů balíku (%1)").arg(forms.join(", "));
    }
    case FormMatch::OneForm:
        break;
    }
    return {};
}

QString FormName(int form) {
    return Texts::tr("test %1").arg(form);
}

QString KeysName(const std::string& keys) {
    // Longer keys are cut to eight characters plus an ellipsis, e.g. the ten digits 1234123412
    // become 12341234…; eight or fewer are shown whole.
    constexpr qsizetype Shown = 8;
    const QString digits = QString::fromStdString(keys);
    return Texts::tr("klíče %1").arg(digits.size() > Shown ? digits.left(Shown) + "…" : digits);
}

QString ImportedLine(const QString& path, const QString& student) {
    return Texts::tr("%1: importováno jako %2").arg(path, student);
}

QString FlaggedLine(const QString& path, const QString& student, const QString& reasons) {
    return Texts::tr("%1: importováno jako %2, NESEDÍ: %3").arg(path, student, reasons);
}

QString AlreadyThereLine(const QString& path, const QString& student) {
    return Texts::tr("%1: už je v databázi (%2)").arg(path, student);
}

QString RefusedLine(const QString& path, const QString& reason) {
    return Texts::tr("%1: odmítnuto: %2").arg(path, reason);
}

QString NotStoredLine(const QString& path, const QString& reason) {
    return Texts::tr("%1: neuloženo: %2").arg(path, reason);
}

QString ImportStoppedText() {
    return Texts::tr("import skončil předčasně: uložené jsou jen soubory vypsané výše jako "
                     "importované nebo už v databázi; ostatní importujte znovu");
}

QString WithFormProblem(const QString& line, const QString& problem) {
    // An empty problem leaves the line as it is, so callers can pass the result of FormProblemText
    // unconditionally.
    return problem.isEmpty() ? line : Texts::tr("%1 (%2)").arg(line, problem);
}

namespace {

// The first few students by name, and how many there are when there are more.
QString studentsNamed(const std::vector<std::string>& students, int count) {
    // Lists every name given; when count exceeds them, e.g. three names and a count of 7, adds
    // that there are others and the total.
    QStringList names;
    for (const std::string& student : students) {
        names << utf8(student);
    }
    const QString named = names.join(", ");
    return count > names.size() ? Texts::tr("%1 a další (celkem %2)").arg(named).arg(count) : named;
}

} // namespace

QString WarningText(const Warnings& warnings) {
    QStringList parts;
    if (warnings.identical > 0) {
        parts << Texts::tr("totožný soubor jako %1")
                     .arg(studentsNamed(warnings.identicalTo, warnings.identical));
    }
    if (warnings.sameAnswers > 0) {
        parts << Texts::tr("stejné odpovědi jako %1")
                     .arg(studentsNamed(warnings.sameAnswersAs, warnings.sameAnswers));
    }
    // A single result of the student from this package is not mentioned; from two on, the count
    // is.
    if (warnings.resultsOfStudent > 1) {
        parts << Texts::tr("výsledků studenta z tohoto balíku: %1").arg(warnings.resultsOfStudent);
    }
    return parts.join("; ");
}

QString WithWarnings(const QString& line, const QString& warnings) {
    // As with form problems, an empty warning text leaves the line unchanged.
    return warnings.isEmpty() ? line : Texts::tr("%1; UPOZORNĚNÍ: %2").arg(line, warnings);
}

} // namespace vysledky
