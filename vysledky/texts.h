#pragma once

#include "classreport.h"
#include "resultfile.h"

#include <QCoreApplication>
#include <QString>

#include <exception>

namespace vysledky {

// The context of the program's own words outside the window classes.
class Texts {
    Q_DECLARE_TR_FUNCTIONS(vysledky)
};

// The program's own words, Czech in the source and translated by the catalogue of the system's
// language (context "vysledky").
QString RefusalText(formats::Refusal refusal, int error, std::uint8_t likelyKey);
// What went wrong, in the user's language: the gradebook, a file, an export, or else the
// error's own text.
QString DescribeError(const std::exception& error);
// Why the package at `path` cannot be used.
QString PackageErrorText(const QString& path, const std::exception& error);
QString EmptyFolderText();
QString IssueText(const Issue& issue, const Evaluation& evaluation, const ExamRule& rule,
                  const formats::ResultRecord& file);
// The minutes of a result with the decimal point of the user's language.
QString MinutesText(const formats::ResultRecord& file);
// Every reason a file does not add up, joined; empty when it does.
QString FlagText(const StudentRow& row);
// Empty for an identified form; else why the form is not known.
QString FormProblemText(const FormMatch& match);
QString FormName(int form);
// A group of results without an identified form, named by the first of its answer keys.
QString KeysName(const std::string& keys);

QString ImportedLine(const QString& path, const QString& student);
QString FlaggedLine(const QString& path, const QString& student, const QString& reasons);
QString AlreadyThereLine(const QString& path, const QString& student);
QString RefusedLine(const QString& path, const QString& reason);
// A file read that its batch could not store.
QString NotStoredLine(const QString& path, const QString& reason);
// After an import that stopped: what the lines before tell.
QString ImportStoppedText();
QString WithFormProblem(const QString& line, const QString& problem);
// Every warning of a file that adds up, joined; empty when there is none.
QString WarningText(const Warnings& warnings);
QString WithWarnings(const QString& line, const QString& warnings);

} // namespace vysledky
