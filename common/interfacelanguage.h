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
