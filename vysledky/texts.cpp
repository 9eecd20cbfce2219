#include "texts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

namespace vysledky {

namespace {

QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString RefusalText(Refusal refusal, const std::string& detail, std::uint8_t likelyKey) {
    switch (refusal) {
    case Refusal::NotRegularFile:
        return Texts::tr("není obyčejný soubor");
    case Refusal::Unreadable:
        return Texts::tr("soubor nelze přečíst (%1)").arg(utf8(detail));
    case Refusal::Empty:
        return Texts::tr("prázdný soubor");
    case Refusal::TooLarge:
        return Texts::tr("příliš velký na soubor s výsledkem");
    case Refusal::CutShort:
        return Texts::tr("soubor je zkrácený");
    case Refusal::TrailingBytes:
        return Texts::tr("za koncem výsledku následují další bajty");
    case Refusal::OtherKey:
        return Texts::tr("zakódováno jiným klíčem (nejspíše %1), zadejte --scramble-key")
            .arg("0x" + QString::number(likelyKey, 16).toUpper().rightJustified(2, '0'));
    case Refusal::NotResultFile:
        break;
    }
    return Texts::tr("není to soubor s výsledkem");
}

QString EmptyFolderText() {
    return Texts::tr("složka neobsahuje žádný soubor s výsledkem");
}

QString IssueText(const Issue& issue, const Evaluation& evaluation, const ExamRule& rule,
                  const ResultFile& file) {
    switch (issue.kind) {
    case IssueKind::PercentMismatch:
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
        return (issue.recorded
                    ? Texts::tr("uvádí splněno, ale %1 % za %2 min nesplňuje práh %3 % a "
                                "limit %4 min")
                    : Texts::tr("uvádí nesplněno, ale %1 % za %2 min splňuje práh %3 % a "
                                "limit %4 min"))
            .arg(evaluation.positions == rule.questionCount
                     ? PercentOf(evaluation.right, evaluation.positions)
                     : static_cast<long long>(file.percent))
            .arg(utf8(file.Minutes()))
            .arg(rule.threshold)
            .arg(rule.timeLimit);
    case IssueKind::StrayAnswerBits:
        return rule.fromPackage
                   ? Texts::tr("odpovědi i mimo %1 pozic testu").arg(evaluation.positions)
                   : Texts::tr("odpovědi i mimo %1 pozic testu (balík neznámý, zadejte --package)")
                         .arg(evaluation.positions);
    case IssueKind::NoMatchingForm:
        return Texts::tr("klíče odpovědí nepatří žádnému testu balíku");
    }
    return {};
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

QString AlreadyThereAsOtherLine(const QString& path, const QString& existing,
                                const QString& student) {
    return Texts::tr("%1: tentýž soubor už je v databázi jako výsledek studenta %2, ne %3")
        .arg(path, existing, student);
}

QString RefusedLine(const QString& path, const QString& reason) {
    return Texts::tr("%1: odmítnuto: %2").arg(path, reason);
}

QString WithFormProblem(const QString& line, const QString& problem) {
    return problem.isEmpty() ? line : Texts::tr("%1 (%2)").arg(line, problem);
}

} // namespace vysledky
