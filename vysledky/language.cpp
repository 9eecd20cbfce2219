#include "language.h"

#include "interfacelanguage.h"

namespace vysledky {

void SelectLanguage(const QLocale& locale) {
    // Figures in the window and the messages follow the language: a decimal comma in Czech.
    QLocale::setDefault(locale);
    ::SelectLanguage("vysledky", LanguageOf(locale));
}

} // namespace vysledky
