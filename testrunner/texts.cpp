#include "texts.h"

#include <QCoreApplication>

#include <array>

namespace testrunner {

namespace {

struct TextEntry {
    const char* source;
    const char* name;
};

// clang-format off
constexpr std::array<TextEntry, 31> entries = {{
    QT_TRANSLATE_NOOP3("test1", "Soubor s obrázkem ", "text1"),
    QT_TRANSLATE_NOOP3("test1", " nebyl nalezen. Obrázek nelze zobrazit.", "text2"),
    QT_TRANSLATE_NOOP3("test1", "Test vykonán dne: ", "text3"),
    QT_TRANSLATE_NOOP3("test1", "Poměry správných odpovědí - po oblastech", "text4"),
    QT_TRANSLATE_NOOP3("test1", "Splnil jste kritéria testu", "text5"),
    QT_TRANSLATE_NOOP3("test1", "Nesplnil jste kritéria testu", "text6"),
    QT_TRANSLATE_NOOP3("test1", "Závěrečný výsledek", "text7"),
    QT_TRANSLATE_NOOP3("test1", "% správných odpovědí", "text8"),
    QT_TRANSLATE_NOOP3("test1", "Spotřebováno ", "text9"),
    QT_TRANSLATE_NOOP3("test1", " minut", "text10"),
    QT_TRANSLATE_NOOP3("test1", "V souboru TEST.DAT najdete podrobné výsledky testu Vašich znalostí.", "text11"),
    QT_TRANSLATE_NOOP3("test1", "Správně. Stiskněte Další.", "text12"),
    QT_TRANSLATE_NOOP3("test1", "Otázka ", "text13"),
    QT_TRANSLATE_NOOP3("test1", "Kapitola ", "text15"),
    QT_TRANSLATE_NOOP3("test1",
        " Vítejte.\r\n"
        " Účelem tohoto programu je umožnit Vám ověřit si přípravu na zkoušku podle metodiky PMI. "
        "Stiskem tlačítka \"Pokračuj testem\" spustíte test, sestávající ze stejného počtu otázek, "
        "s jakým se setkáte u skutečné zkoušky. Vaše odpovědi si program zapamatuje a vyhodnotí, "
        "zároveň bude měřit čas, který spotřebujete.\r\n"
        " Po zodpovězení poslední otázky Vás bude program informovat o úspěšnostia o využitém čase. "
        "Pokud program neukončíte, máte možnost projít znovu jednotlivé otázky a program Vám vypíše "
        "Vámi zvolenou odpověď a případně správnou odpověď, pokud ta Vaše správná nebyla. Součástí je  "
        "informace / zdůvodnění, proč je či není ta která odpověď správná.\r\n"
        " Stiskem tlačítka \"Pokračuj výukou\" pracuje program v takovém režimu, že po zodpovězení "
        "otázky okamžitě ukáže správnost odpovědi, včetně vysvětlení. V tomto režimu se neměří "
        "celkový čas a nepočítá se správnost odpovědí.\r\n"
        " Program můžete kdykoliv ukončit. Vaše odpovědi nejsou nikam ukládány ani posílány, "
        "ukončením programu se definitivně ztrácí. Nebojte se tedy, že by Váš případný neúspěch "
        "mohl být jakkoliv zaznamenán.", "text23"),
    QT_TRANSLATE_NOOP3("test1", "Vaše:", "text24"),
    QT_TRANSLATE_NOOP3("test1", "Správná:", "text25"),
    QT_TRANSLATE_NOOP3("test1", "Další", "text26"),
    QT_TRANSLATE_NOOP3("test1", "Vaše odpověď je správná", "text27"),
    QT_TRANSLATE_NOOP3("test1", "Prověrka znalostí", "text28"),
    QT_TRANSLATE_NOOP3("test1", "Pokračuj testem", "text29"),
    QT_TRANSLATE_NOOP3("test1", "Ukonči program", "text30"),
    QT_TRANSLATE_NOOP3("test1", "Pokračuj výukou", "text32"),
    QT_TRANSLATE_NOOP3("test1", "Otázka 1:", "text33"),
    QT_TRANSLATE_NOOP3("test1",
        "\r\n\r\n\r\n Vítejte.\r\n\r\n"
        "Účelem tohoto programu je ověřit Vaše znalosti, a to v souladu s metodikou PMI. Stiskem "
        "tlačítka \"Pokračuj testem\" spustíte test, sestávající z 50 otázek. Vaše odpovědi si "
        "program zapamatuje a vyhodnotí, zároveň bude měřit čas, který spotřebujete.\r\n\r\n"
        "Po zodpovězení poslední otázky Vás bude program informovat o úspěšnosti a o využitém čase. "
        "Následně vygeneruje zakódovaný soubor RESULT.DAT, který pošlete mailem učiteli.", "text34"),
    QT_TRANSLATE_NOOP3("test1", "Pro získání zápočtu pošlete prosím soubor s výsledkem RESULT.DAT učiteli", "text35"),
    QT_TRANSLATE_NOOP3("test1", "Nebyl vybrán žádný testový balík, test nelze spustit.", "noPackage"),
    QT_TRANSLATE_NOOP3("test1", "Testový balík neobsahuje žádný test, test nelze spustit.", "noForms"),
    QT_TRANSLATE_NOOP3("test1", "Obrázek ze souboru %1 nelze přečíst.", "unreadablePicture"),
    QT_TRANSLATE_NOOP3("test1", "Vyberte testový balík", "choosePackage"),
    QT_TRANSLATE_NOOP3("test1", "Testové balíky (*.dat *.pkg);;Všechny soubory (*)", "packageFilter"),
}};
// clang-format on

const TextEntry& entry(Text text) {
    return entries[static_cast<std::size_t>(text)];
}

} // namespace

QString localized(Text text) {
    return QCoreApplication::translate("test1", entry(text).source, entry(text).name);
}

QString czechDefault(Text text) {
    return QString::fromUtf8(entry(text).source);
}

} // namespace testrunner
