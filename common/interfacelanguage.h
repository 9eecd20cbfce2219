#pragma once

#include <QLocale>
#include <QString>

// Every program speaks Czech from its sources and English from its catalogue, <program>_en.qm.

// "cs" for a Czech locale, else "en".
QString LanguageOf(const QLocale& locale);

// Makes `language` the language of the program's texts and of Qt's own (buttons, usage errors):
// the program's catalogue is looked for beside the program, in its "languages" and "locale"
// folders and where it is installed. Czech, the language of the sources, needs none of ours.
void SelectLanguage(const QString& program, const QString& language);

// `source` in `language`, whatever language the program speaks: from the program's catalogue of
// that language, found where SelectLanguage looks; the Czech source where there is none.
QString TranslatedIn(const QString& program, const QString& language, const char* context,
                     const char* source, const char* disambiguation);
