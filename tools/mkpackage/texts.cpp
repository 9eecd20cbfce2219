/*
 * Turns mkpackage's package and exam-shape errors and its table positions into text for the user.
 * Each Czech source string goes through mkpackage::Texts::tr, so the catalogue chosen by
 * SelectLanguage can replace it where it is called. Limits in the messages come from the formats
 * constants, so the text follows any change to them. CellPlace builds on ColumnLetter, and
 * TerminalLines escapes finished lines before they reach a terminal.
 */
#include "texts.h"

#include "examshape.h"
#include "interfacelanguage.h"
#include "package.h"
#include "terminaltext.h"

namespace mkpackage {

void SelectLanguage(const QLocale& locale) {
    ::SelectLanguage("mkpackage", LanguageOf(locale));
}

QString NotAPackageReason(const formats::NotAPackageError& error) {
    // A reason outside the three handled cases falls out of the switch to the exception's own
    // what() text, which is not translated.
    switch (error.reason()) {
    case formats::NotAPackageError::Reason::TitleTooLong:
        return mkpackage::Texts::tr("název by byl delší než %1 bajtů").arg(formats::MaxTitleBytes);
    case formats::NotAPackageError::Reason::FormsPastEnd:
        return mkpackage::Texts::tr("formy testu by sahaly za konec souboru");
    case formats::NotAPackageError::Reason::BadExamShape:
        return mkpackage::Texts::tr("uvedenou podobu zkoušky nelze spustit");
    }
    return QString::fromStdString(error.what());
}

QString ShapeProblemText(formats::ShapeProblem problem) {
    switch (problem) {
    // None breaks out to the empty string at the end, so a shape without a problem gives nothing
    // to show.
    case formats::ShapeProblem::None:
        break;
    case formats::ShapeProblem::Syntax:
        return mkpackage::Texts::tr("musí mít tvar OTÁZKY/MINUTY/ODDÍLYxDÉLKA/PŘESTÁVKA, případně "
                                    "s /HRANICE, např. 180/230/3x60/10");
    case formats::ShapeProblem::Questions:
        return mkpackage::Texts::tr("počet otázek musí být od 1 do %1").arg(formats::MaxPositions);
    case formats::ShapeProblem::Minutes:
        return mkpackage::Texts::tr("čas zkoušky musí být od 1 do %1 minut")
            .arg(formats::MaxShapeMinutes);
    case formats::ShapeProblem::SectionsDontAddUp:
        return mkpackage::Texts::tr("oddíly krát délka oddílu musí dát počet otázek");
    case formats::ShapeProblem::BreakTooLong:
        return mkpackage::Texts::tr("přestávka smí trvat nejvýše %1 minut")
            .arg(formats::MaxBreakMinutes);
    case formats::ShapeProblem::Threshold:
        return mkpackage::Texts::tr("hranice splnění musí být procento od 1 do 100");
    }
    return {};
}

QString ColumnLetter(std::size_t index) {
    QString letters;
    // Bijective base 26 with no zero digit: n is the index plus one, each step takes (n - 1) % 26
    // as the next letter from the right and divides the rest. Index 0 gives A and 25 gives Z; 26
    // gives n = 27, letter A, then n = 1, letter A, so AA; 27 gives AB.
    for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26) {
        letters.prepend(QChar(static_cast<char16_t>(u'A' + (n - 1) % 26)));
    }
    return letters;
}

QString RowPlace(int row) {
    return mkpackage::Texts::tr("řádek %1").arg(row);
}

QString CellPlace(int row, std::size_t column, const QString& name) {
    const QString place =
        mkpackage::Texts::tr("řádek %1, sloupec %2").arg(row).arg(ColumnLetter(column));
    // The header name is added in parentheses only when there is one: row 4, column 2 and name X
    // give "řádek 4, sloupec C (X)".
    return name.isEmpty() ? place : place + " (" + name + ")";
}

std::string TerminalLines(const QStringList& lines) {
    std::string text;
    for (const QString& line : lines) {
        // Each line becomes UTF-8 before TerminalSafe escapes it, and the line feed is added after
        // escaping, so it stays a real break.
        text += TerminalSafe(line.toStdString()) + "\n";
    }
    return text;
}

} // namespace mkpackage
