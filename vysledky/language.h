#pragma once

#include <QLocale>

namespace vysledky {

// Czech needs no catalogue of ours, only Qt's own Czech one; any other language gets the
// English ones, ours and Qt's. Numbers are shown as the locale writes them.
void SelectLanguage(const QLocale& locale = QLocale::system());

} // namespace vysledky
