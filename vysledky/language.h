#pragma once

#include <QLocale>

namespace vysledky {

// Czech needs no catalogue; any other language gets the English one, ours and Qt's.
void SelectLanguage(const QLocale& locale = QLocale::system());

} // namespace vysledky
