/*
 * Maps each Text enumerator to a source string and a name, and turns that pair into user-facing
 * text through Qt's translation system under the fixed context "test1". The entries table is the
 * only place where the pairs are defined. At compile time QT_TRANSLATE_NOOP3 marks each string for
 * the translation tools, and at runtime it leaves a plain source and comment pair. A compile-time
 * check walks the table and stops the build when a "textN" name disagrees with its enumerator's
 * value, or when a named text sits below Text::noPackage. localized looks the pair up and
 * translates it in the application's installed language, and localizedForSystemDialog does the
 * same in the language the platform reports, falling back to localized when none is reported.
 */
#include "texts.h"

#include "interfacelanguage.h"
#include "platform.h"

#include <QCoreApplication>
#include <QLocale>

#include <stdexcept>
#include <string_view>

namespace testrunner {

namespace {

// One translatable string in the form Qt's translate call takes it. The name travels as the
// disambiguation comment, so two rows with equal source text can still carry different
// translations.
struct Message {
    // Text in the source language as written in the table; translate returns it unchanged when no
    // loaded translation has an entry for this context, source and name.
    const char* source;
    // Also the key the compile-time check reads: "text" followed by digits for the numbered set,
    // and any other name for texts at or after Text::noPackage.
    const char* name;
};

// One row of the lookup table. QT_TRANSLATE_NOOP3 yields a braced source-and-comment pair that
// aggregate-initialises message, so each row reads {enumerator, macro}.
struct TextEntry {
    // Enumerator that callers pass to localized; each one used at runtime needs a row here, or
    // messageOf throws.
    Text text;
    // Both pointers refer to string literals with static storage, so messageOf can return a
    // reference into the table that stays valid for the whole run.
    Message message;
};

// clang-format off
constexpr TextEntry entries[] = {
    {Text::text1, QT_TRANSLATE_NOOP3("test1", "Soubor s obrázkem ", "text1")},
    {Text::text2, QT_TRANSLATE_NOOP3("test1", " nebyl nalezen. Obrázek nelze zobrazit.", "text2")},
    {Text::text3, QT_TRANSLATE_NOOP3("test1", "Test vykonán dne: ", "text3")},
    {Text::text4, QT_TRANSLATE_NOOP3("test1", "Poměry správných odpovědí - po oblastech", "text4")},
    {Text::text5, QT_TRANSLATE_NOOP3("test1", "Splnil jste kritéria testu", "text5")},
    {Text::text6, QT_TRANSLATE_NOOP3("test1", "Nesplnil jste kritéria testu", "text6")},
    {Text::text7, QT_TRANSLATE_NOOP3("test1", "Závěrečný výsledek", "text7")},
    {Text::text8, QT_TRANSLATE_NOOP3("test1", "% správných odpovědí", "text8")},
    {Text::text9, QT_TRANSLATE_NOOP3("test1", "Spotřebováno ", "text9")},
    {Text::text10, QT_TRANSLATE_NOOP3("test1", " minut", "text10")},
    {Text::text11, QT_TRANSLATE_NOOP3("test1", "V souboru TEST.DAT najdete podrobné výsledky testu Vašich znalostí.", "text11")},
    {Text::text12, QT_TRANSLATE_NOOP3("test1", "Správně. Stiskněte Další.", "text12")},
    {Text::text13, QT_TRANSLATE_NOOP3("test1", "Otázka ", "text13")},
    {Text::text15, QT_TRANSLATE_NOOP3("test1", "Kapitola ", "text15")},
    {Text::text23, QT_TRANSLATE_NOOP3("test1",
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
        "mohl být jakkoliv zaznamenán.", "text23")},
    {Text::text24, QT_TRANSLATE_NOOP3("test1", "Vaše:", "text24")},
    {Text::text25, QT_TRANSLATE_NOOP3("test1", "Správná:", "text25")},
    {Text::text26, QT_TRANSLATE_NOOP3("test1", "Další", "text26")},
    {Text::text27, QT_TRANSLATE_NOOP3("test1", "Vaše odpověď je správná", "text27")},
    {Text::text28, QT_TRANSLATE_NOOP3("test1", "Prověrka znalostí", "text28")},
    {Text::text29, QT_TRANSLATE_NOOP3("test1", "Pokračuj testem", "text29")},
    {Text::text30, QT_TRANSLATE_NOOP3("test1", "Ukonči program", "text30")},
    {Text::text32, QT_TRANSLATE_NOOP3("test1", "Pokračuj výukou", "text32")},
    {Text::text33, QT_TRANSLATE_NOOP3("test1", "Otázka 1:", "text33")},
    {Text::text34, QT_TRANSLATE_NOOP3("test1",
        "\r\n\r\n\r\n Vítejte.\r\n\r\n"
        "Účelem tohoto programu je ověřit Vaše znalosti, a to v souladu s metodikou PMI. Stiskem "
        "tlačítka \"Pokračuj testem\" spustíte test, sestávající z 50 otázek. Vaše odpovědi si "
        "program zapamatuje a vyhodnotí, zároveň bude měřit čas, který spotřebujete.\r\n\r\n"
        "Po zodpovězení poslední otázky Vás bude program informovat o úspěšnosti a o využitém čase. "
        "Následně vygeneruje zakódovaný soubor RESULT.DAT, který pošlete mailem učiteli.", "text34")},
    {Text::text35, QT_TRANSLATE_NOOP3("test1", "Pro získání zápočtu pošlete prosím soubor s výsledkem RESULT.DAT učiteli", "text35")},
    {Text::noPackage, QT_TRANSLATE_NOOP3("test1", "Nebyl vybrán žádný testový balík, test nelze spustit.", "noPackage")},
    {Text::noForms, QT_TRANSLATE_NOOP3("test1", "Testový balík neobsahuje žádný test, test nelze spustit.", "noForms")},
    {Text::unreadablePicture, QT_TRANSLATE_NOOP3("test1", "Obrázek ze souboru %1 nelze přečíst.", "unreadablePicture")},
    {Text::choosePackage, QT_TRANSLATE_NOOP3("test1", "Vyberte testový balík", "choosePackage")},
    {Text::packageFilter, QT_TRANSLATE_NOOP3("test1", "Testové balíky (*.dat *.pkg);;Všechny soubory (*)", "packageFilter")},
    {Text::packageNotFound, QT_TRANSLATE_NOOP3("test1", "Testový balík %1 nebyl nalezen, test nelze spustit.", "packageNotFound")},
    {Text::packageNotOpened, QT_TRANSLATE_NOOP3("test1", "Testový balík %1 nelze otevřít (%2), test nelze spustit.", "packageNotOpened")},
    {Text::notAPackage, QT_TRANSLATE_NOOP3("test1", "Soubor %1 není testový balík, test nelze spustit.", "notAPackage")},
    {Text::badExamShape, QT_TRANSLATE_NOOP3("test1", "Balík %1 předepisuje nespustitelnou podobu zkoušky, test nelze spustit.", "badExamShape")},
    {Text::damagedPackage, QT_TRANSLATE_NOOP3("test1", "Testový balík je poškozen: otázku %1 (záznam %2) nelze přečíst (%3), test nelze spustit.", "damagedPackage")},
    {Text::runCannotGoOn, QT_TRANSLATE_NOOP3("test1", "Testový balík je poškozen: otázku %1 (záznam %2) nelze přečíst (%3). V testu nelze pokračovat.", "runCannotGoOn")},
    {Text::pictureNotAFile, QT_TRANSLATE_NOOP3("test1", "Soubor s obrázkem %1 není obyčejný soubor. Obrázek nelze zobrazit.", "pictureNotAFile")},
    {Text::pictureIsFolder, QT_TRANSLATE_NOOP3("test1", "Soubor s obrázkem %1 je složka. Obrázek nelze zobrazit.", "pictureIsFolder")},
    {Text::packageIsFolder, QT_TRANSLATE_NOOP3("test1", "Testový balík %1 je složka, test nelze spustit.", "packageIsFolder")},
    {Text::noSuchForm, QT_TRANSLATE_NOOP3("test1", "Testový balík nemá test číslo %1 (má testy 0 až %2), test nelze spustit.", "noSuchForm")},
    {Text::noSuchFormBox, QT_TRANSLATE_NOOP3("test1", "Forma testu %1 neexistuje: balík má forem %2, číslovaných od 0.", "noSuchFormBox")},
    {Text::garbledPackage, QT_TRANSLATE_NOOP3("test1", "Texty testového balíku %1 nejsou čitelné: balík je připraven s jiným klíčem (--scramble-key), nebo je poškozen. Test nelze spustit.", "garbledPackage")},
    {Text::resultNotSaved, QT_TRANSLATE_NOOP3("test1", "Výsledek testu se nepodařilo uložit (%1). Vaše odpovědi jsou zatím jen v paměti programu: zkuste to znovu, nebo výsledek uložte jinam.", "resultNotSaved")},
    {Text::resultRetry, QT_TRANSLATE_NOOP3("test1", "Zkusit znovu", "resultRetry")},
    {Text::resultSaveElsewhere, QT_TRANSLATE_NOOP3("test1", "Uložit jinam…", "resultSaveElsewhere")},
    {Text::resultGiveUp, QT_TRANSLATE_NOOP3("test1", "Vzdát se výsledku", "resultGiveUp")},
    {Text::resultGiveUpWarning, QT_TRANSLATE_NOOP3("test1", "Opravdu se vzdát výsledku? Nový výsledek se nikam neuloží a učitel ho nedostane. Soubor RESULT.DAT, který případně zůstal, patří k dřívějšímu testu.", "resultGiveUpWarning")},
    {Text::resultBack, QT_TRANSLATE_NOOP3("test1", "Zpět", "resultBack")},
    {Text::resultSaveCaption, QT_TRANSLATE_NOOP3("test1", "Uložit výsledek testu", "resultSaveCaption")},
    {Text::resultFilter, QT_TRANSLATE_NOOP3("test1", "Výsledek testu (*.DAT *.dat);;Všechny soubory (*)", "resultFilter")},
    {Text::resultSavedAt, QT_TRANSLATE_NOOP3("test1", "Výsledek je uložen v souboru %1.", "resultSavedAt")},
    {Text::isFolder, QT_TRANSLATE_NOOP3("test1", "Je to složka", "isFolder")},
    {Text::timeLinePosition, QT_TRANSLATE_NOOP3("test1", "Otázka %1 z %2", "timeLinePosition")},
    {Text::timeLineLeft, QT_TRANSLATE_NOOP3("test1", "zbývá %1", "timeLineLeft")},
    {Text::timeLineOver, QT_TRANSLATE_NOOP3("test1", "limit překročen o %1", "timeLineOver")},
    {Text::startTestKey, QT_TRANSLATE_NOOP3("test1", "Alt+T", "startTestKey")},
    {Text::startLearningKey, QT_TRANSLATE_NOOP3("test1", "Alt+V", "startLearningKey")},
    {Text::endProgramKey, QT_TRANSLATE_NOOP3("test1", "Alt+U", "endProgramKey")},
    {Text::accessQuestion, QT_TRANSLATE_NOOP3("test1", "Otázka", "accessQuestion")},
    {Text::accessAnswer, QT_TRANSLATE_NOOP3("test1", "Odpověď %1", "accessAnswer")},
    {Text::accessChoices, QT_TRANSLATE_NOOP3("test1", "Volba odpovědi", "accessChoices")},
    {Text::accessCorrectAnswer, QT_TRANSLATE_NOOP3("test1", "Správná odpověď", "accessCorrectAnswer")},
    {Text::accessCorrectReason, QT_TRANSLATE_NOOP3("test1", "Zdůvodnění správné odpovědi", "accessCorrectReason")},
    {Text::accessYourAnswer, QT_TRANSLATE_NOOP3("test1", "Vaše odpověď", "accessYourAnswer")},
    {Text::accessYourReason, QT_TRANSLATE_NOOP3("test1", "Zdůvodnění Vaší odpovědi", "accessYourReason")},
    {Text::accessExplanation, QT_TRANSLATE_NOOP3("test1", "Vysvětlení", "accessExplanation")},
    {Text::accessAnswerTime, QT_TRANSLATE_NOOP3("test1", "Čas odpovědi", "accessAnswerTime")},
    {Text::accessResult, QT_TRANSLATE_NOOP3("test1", "Výsledek testu", "accessResult")},
    {Text::accessShareCorrect, QT_TRANSLATE_NOOP3("test1", "Podíl správných odpovědí", "accessShareCorrect")},
    {Text::accessTimeUsed, QT_TRANSLATE_NOOP3("test1", "Spotřebovaný čas", "accessTimeUsed")},
    {Text::accessNote, QT_TRANSLATE_NOOP3("test1", "Poznámka", "accessNote")},
    {Text::accessMessage, QT_TRANSLATE_NOOP3("test1", "Zpráva", "accessMessage")},
    {Text::accessWelcome, QT_TRANSLATE_NOOP3("test1", "Úvodní text", "accessWelcome")},
    {Text::accessPicture, QT_TRANSLATE_NOOP3("test1", "Obrázek k otázce", "accessPicture")},
    {Text::accessWrongVerdict, QT_TRANSLATE_NOOP3("test1", "Chybně. Správná odpověď: %1", "accessWrongVerdict")},
    {Text::progressButton, QT_TRANSLATE_NOOP3("test1", "Průběh výsledků", "progressButton")},
    {Text::progressKey, QT_TRANSLATE_NOOP3("test1", "Alt+P", "progressKey")},
    {Text::progressNoFile, QT_TRANSLATE_NOOP3("test1", "Soubor %1 zatím nevznikl: vznikne po prvním dokončeném testu.", "progressNoFile")},
    {Text::progressNoReports, QT_TRANSLATE_NOOP3("test1", "Soubor %1 neobsahuje žádnou zprávu o testu.", "progressNoReports")},
    {Text::progressReports, QT_TRANSLATE_NOOP3("test1", "Zprávy o testech v souboru %1: %2", "progressReports")},
    {Text::progressAttempt, QT_TRANSLATE_NOOP3("test1", "Pokus", "progressAttempt")},
    {Text::progressDate, QT_TRANSLATE_NOOP3("test1", "Datum", "progressDate")},
    {Text::progressAverage, QT_TRANSLATE_NOOP3("test1", "Průměr oblastí", "progressAverage")},
    {Text::progressTrend, QT_TRANSLATE_NOOP3("test1", "Trend průměru", "progressTrend")},
    {Text::progressTrendLine, QT_TRANSLATE_NOOP3("test1", "Trend průměru: %1 bodu na pokus", "progressTrendLine")},
    {Text::progressPassLine, QT_TRANSLATE_NOOP3("test1", "Hranice úspěchu %1 %", "progressPassLine")},
    {Text::progressWeakest, QT_TRANSLATE_NOOP3("test1", "Nejslabší oblasti posledního pokusu (%1):", "progressWeakest")},
    {Text::progressChange, QT_TRANSLATE_NOOP3("test1", "%1 bodů oproti předchozímu pokusu", "progressChange")},
    {Text::progressNotBefore, QT_TRANSLATE_NOOP3("test1", "předchozí pokus ji neměl", "progressNotBefore")},
    {Text::progressUnnamed, QT_TRANSLATE_NOOP3("test1", "(bez názvu)", "progressUnnamed")},
    {Text::progressUnnamedNth, QT_TRANSLATE_NOOP3("test1", "(bez názvu %1)", "progressUnnamedNth")},
    {Text::progressPhase, QT_TRANSLATE_NOOP3("test1", "Fáze", "progressPhase")},
    {Text::progressDomain, QT_TRANSLATE_NOOP3("test1", "Doména", "progressDomain")},
    {Text::progressLongLine, QT_TRANSLATE_NOOP3("test1", "%1… (řádek má %2 bajtů)", "progressLongLine")},
    {Text::progressReportsSkipped, QT_TRANSLATE_NOOP3("test1", "Zprávy o testech v souboru %1: %2; načteno posledních %3, starších %4 vynecháno.", "progressReportsSkipped")},
    {Text::progressReading, QT_TRANSLATE_NOOP3("test1", "Čtu soubor %1…", "progressReading")},
    {Text::progressRecentAttempts, QT_TRANSLATE_NOOP3("test1", "Pokus (posledních %1 z %2, ostatní v tabulce)", "progressRecentAttempts")},
    {Text::progressAreaNumber, QT_TRANSLATE_NOOP3("test1", "oblast %1", "progressAreaNumber")},
    {Text::progressUnreadLines, QT_TRANSLATE_NOOP3("test1", "Nepřečtené řádky:", "progressUnreadLines")},
    {Text::progressUnreadLine, QT_TRANSLATE_NOOP3("test1", "řádek %1 nelze přečíst: %2", "progressUnreadLine")},
    {Text::progressUnreadDate, QT_TRANSLATE_NOOP3("test1", "řádek %1: datum %2 nelze přečíst", "progressUnreadDate")},
    {Text::progressMoreUnread, QT_TRANSLATE_NOOP3("test1", "… a dalších %1", "progressMoreUnread")},
    {Text::practiceAreaQuestions, QT_TRANSLATE_NOOP3("test1", "%1 – otázek: %2", "practiceAreaQuestions")},
    {Text::practiceNoPackage, QT_TRANSLATE_NOOP3("test1", "Procvičovat lze po otevření testového balíku.", "practiceNoPackage")},
    {Text::practiceClassExam, QT_TRANSLATE_NOOP3("test1", "Školní zkouška procvičování nenabízí.", "practiceClassExam")},
    {Text::practiceNoQuestions, QT_TRANSLATE_NOOP3("test1", "Vybrané oblasti nemají v testovém balíku žádnou otázku.", "practiceNoQuestions")},
    {Text::practiceSummary, QT_TRANSLATE_NOOP3("test1", "Procvičování skončilo. Správně zodpovězené otázky po oblastech:", "practiceSummary")},
    {Text::practiceSummaryLine, QT_TRANSLATE_NOOP3("test1", "%1: %2 z %3", "practiceSummaryLine")},
    {Text::practiceNotStarted, QT_TRANSLATE_NOOP3("test1", "Procvičování se nepodařilo spustit.", "practiceNotStarted")},
    {Text::commandDescription, QT_TRANSLATE_NOOP3("test1", "Procvičování zkoušky: test na čas nebo výuka z testového balíku.", "commandDescription")},
    {Text::commandForm, QT_TRANSLATE_NOOP3("test1", "Použije formu testu N z balíku (počítáno od 0) místo náhodně vybrané.", "commandForm")},
    {Text::commandScrambleKey, QT_TRANSLATE_NOOP3("test1", "Bajtový klíč zakódovaných textů balíku (desítkově nebo 0x..).", "commandScrambleKey")},
    {Text::commandPractice, QT_TRANSLATE_NOOP3("test1", "Procvičí oblasti OBLASTI balíku (čísla oblastí 1 až 10, např. 3,7): výuka nad jejich otázkami v náhodném pořadí, bez vyhodnocení.", "commandPractice")},
    {Text::commandAreas, QT_TRANSLATE_NOOP3("test1", "OBLASTI", "commandAreas")},
    {Text::commandLimit, QT_TRANSLATE_NOOP3("test1", "Nejvýše N otázek při procvičování (1 až 200, výchozí 30).", "commandLimit")},
    {Text::commandProgress, QT_TRANSLATE_NOOP3("test1", "Vypíše pokusy ze souboru TEST.DAT (nebo ze souboru zadaného místo BALÍKU) jako tabulku: procenta po oblastech, trend a nejslabší oblasti.", "commandProgress")},
    {Text::commandPackage, QT_TRANSLATE_NOOP3("test1", "BALÍK", "commandPackage")},
    {Text::commandPackageHelp, QT_TRANSLATE_NOOP3("test1", "Testový balík; když chybí, program se na něj zeptá.", "commandPackageHelp")},
    {Text::commandTryHelp, QT_TRANSLATE_NOOP3("test1", "Zkuste 'testrunner --help'.", "commandTryHelp")},
    {Text::commandFormRange, QT_TRANSLATE_NOOP3("test1", "--form přijímá číslo formy testu od 0 do 254", "commandFormRange")},
    {Text::commandKeyRange, QT_TRANSLATE_NOOP3("test1", "--scramble-key přijímá bajt, 0 až 255 nebo 0x00 až 0xFF", "commandKeyRange")},
    {Text::commandPracticeAreas, QT_TRANSLATE_NOOP3("test1", "--practice přijímá čísla oblastí od 1 do 10 oddělená čárkami, např. 3,7", "commandPracticeAreas")},
    {Text::commandLimitRange, QT_TRANSLATE_NOOP3("test1", "--limit přijímá počet otázek od 1 do %1", "commandLimitRange")},
    {Text::commandProgressOrPractice, QT_TRANSLATE_NOOP3("test1", "--progress a --practice se navzájem vylučují", "commandProgressOrPractice")},
    {Text::attemptContinue, QT_TRANSLATE_NOOP3("test1", "Pokračovat v rozpracovaném testu — otázka %1 %2, uplynulo %3", "attemptContinue")},
    {Text::attemptContinueUntimed, QT_TRANSLATE_NOOP3("test1", "Pokračovat v rozpracovaném testu — otázka %1 %2", "attemptContinueUntimed")},
    {Text::attemptOf, QT_TRANSLATE_NOOP3("test1", "z %1", "attemptOf")},
    {Text::attemptOfZe, QT_TRANSLATE_NOOP3("test1", "ze %1", "attemptOfZe")},
    {Text::attemptStartAnew, QT_TRANSLATE_NOOP3("test1", "Začít znovu", "attemptStartAnew")},
    {Text::attemptCannotContinue, QT_TRANSLATE_NOOP3("test1", "V rozpracovaném testu nelze pokračovat: %1", "attemptCannotContinue")},
    {Text::attemptNotAFile, QT_TRANSLATE_NOOP3("test1", "na místě souboru %1 je složka nebo jiný objekt.", "attemptNotAFile")},
    {Text::attemptLink, QT_TRANSLATE_NOOP3("test1", "%1 je odkaz a program odkazy nenásleduje.", "attemptLink")},
    {Text::attemptUnreadable, QT_TRANSLATE_NOOP3("test1", "soubor %1 nelze přečíst.", "attemptUnreadable")},
    {Text::attemptOtherVersion, QT_TRANSLATE_NOOP3("test1", "soubor %1 uložila jiná verze programu.", "attemptOtherVersion")},
    {Text::attemptDamaged, QT_TRANSLATE_NOOP3("test1", "soubor %1 je poškozený.", "attemptDamaged")},
    {Text::attemptOtherPackage, QT_TRANSLATE_NOOP3("test1", "patří k jinému balíčku testů (%1).", "attemptOtherPackage")},
    {Text::attemptChangedPackage, QT_TRANSLATE_NOOP3("test1", "balíček testů se od té doby změnil.", "attemptChangedPackage")},
    {Text::attemptOtherForm, QT_TRANSLATE_NOOP3("test1", "patří k jiné variantě testu.", "attemptOtherForm")},
    {Text::attemptNotKept, QT_TRANSLATE_NOOP3("test1", "Průběh testu nelze ukládat (%1). Test pokračuje, ale kdyby program spadl, nebude v něm možné pokračovat.", "attemptNotKept")},
    {Text::attemptNotDiscarded, QT_TRANSLATE_NOOP3("test1", "Rozpracovaný test nelze zahodit (%1).", "attemptNotDiscarded")},
    {Text::timeLineWallClock, QT_TRANSLATE_NOOP3("test1", "čas zkoušky běží i mimo program", "timeLineWallClock")},
    {Text::progressUnreadLinesWhole, QT_TRANSLATE_NOOP3("test1", "Nepřečtené řádky celého souboru, také ve starších zprávách, které tabulka nevypisuje:", "progressUnreadLinesWhole")},
    {Text::timeLineProgramTime, QT_TRANSLATE_NOOP3("test1", "počítá se jen čas v programu", "timeLineProgramTime")},
    {Text::sectionMark, QT_TRANSLATE_NOOP3("test1", "Označit k revizi", "sectionMark")},
    {Text::sectionMarkKey, QT_TRANSLATE_NOOP3("test1", "Alt+O", "sectionMarkKey")},
    {Text::sectionPrevious, QT_TRANSLATE_NOOP3("test1", "Předchozí", "sectionPrevious")},
    {Text::sectionPreviousKey, QT_TRANSLATE_NOOP3("test1", "Alt+Left", "sectionPreviousKey")},
    {Text::sectionReview, QT_TRANSLATE_NOOP3("test1", "Přehled oddílu", "sectionReview")},
    {Text::sectionReviewKey, QT_TRANSLATE_NOOP3("test1", "Alt+H", "sectionReviewKey")},
    {Text::sectionEnd, QT_TRANSLATE_NOOP3("test1", "Ukončit oddíl", "sectionEnd")},
    {Text::sectionEndKey, QT_TRANSLATE_NOOP3("test1", "Alt+K", "sectionEndKey")},
    {Text::sectionBack, QT_TRANSLATE_NOOP3("test1", "Zpět k otázce", "sectionBack")},
    {Text::sectionBackKey, QT_TRANSLATE_NOOP3("test1", "Alt+Z", "sectionBackKey")},
    {Text::sectionReviewTitle, QT_TRANSLATE_NOOP3("test1", "Přehled oddílu %1 z %2 · nezodpovězeno: %3 · označeno k revizi: %4", "sectionReviewTitle")},
    {Text::sectionReviewList, QT_TRANSLATE_NOOP3("test1", "Otázky oddílu", "sectionReviewList")},
    {Text::sectionReviewItem, QT_TRANSLATE_NOOP3("test1", "Otázka %1: %2", "sectionReviewItem")},
    {Text::sectionAnswered, QT_TRANSLATE_NOOP3("test1", "zodpovězena", "sectionAnswered")},
    {Text::sectionUnanswered, QT_TRANSLATE_NOOP3("test1", "nezodpovězena", "sectionUnanswered")},
    {Text::sectionMarked, QT_TRANSLATE_NOOP3("test1", "označena k revizi", "sectionMarked")},
    {Text::sectionEndConfirm, QT_TRANSLATE_NOOP3("test1", "Ukončit oddíl %1 z %2? Po ukončení se k jeho otázkám nelze vrátit.\n\nNezodpovězené otázky (počítají se jako chybné): %3\nOznačené k revizi: %4", "sectionEndConfirm")},
    {Text::sectionNone, QT_TRANSLATE_NOOP3("test1", "žádné", "sectionNone")},
    {Text::sectionStay, QT_TRANSLATE_NOOP3("test1", "Zpět do oddílu", "sectionStay")},
    {Text::sectionTimeOver, QT_TRANSLATE_NOOP3("test1", "Čas oddílu %1 z %2 vypršel: oddíl je ukončen. Nezodpovězené otázky se počítají jako chybné.", "sectionTimeOver")},
    {Text::timeLineSection, QT_TRANSLATE_NOOP3("test1", "Oddíl %1 z %2", "timeLineSection")},
    {Text::breakLeft, QT_TRANSLATE_NOOP3("test1", "Přestávka — zbývá %1", "breakLeft")},
    {Text::breakContinue, QT_TRANSLATE_NOOP3("test1", "Pokračovat", "breakContinue")},
    {Text::breakNote, QT_TRANSLATE_NOOP3("test1", "Oddíl %1 z %2 je ukončen a jeho otázky už nelze otevřít. Čas zkoušky během přestávky neběží. Oddíl %3 začne po přestávce, nebo hned stiskem Pokračovat.", "breakNote")},
    {Text::sectionNoAnswer, QT_TRANSLATE_NOOP3("test1", "Bez odpovědi: počítá se jako chybná.", "sectionNoAnswer")},
};
// clang-format on

// A text of the original set is named after its number: "text5" is Text::text5 and nothing else.
constexpr bool namedByNumber(const TextEntry& entry) {
    // A view over the literal lets the prefix test and the digit parse run inside a constant
    // expression.
    const std::string_view name = entry.message.name;
    // Numeric value of the enumerator, compared with either the number spelled in the name or the
    // value of Text::noPackage.
    const auto value = static_cast<int>(entry.text);
    // Only names with the "text" prefix are parsed as numbers; every other name falls to the
    // ordering rule below.
    if (!name.starts_with("text")) {
        // A named text passes only when its enumerator lies at or after Text::noPackage, which
        // keeps named texts out of the numbered range. A row pairing a numbered enumerator below
        // noPackage with a word name fails here.
        return value >= static_cast<int>(Text::noPackage);
    }
    // The accumulator starts at zero, so a name that is just "text" parses as 0 and would have to
    // label an enumerator whose value is 0.
    int number = 0;
    // The characters after the four-letter prefix are read as decimal digits, most significant
    // first. For "text23" number goes 0*10+2 = 2, then 2*10+3 = 23.
    for (char digit : name.substr(4)) {
        number = number * 10 + (digit - '0');
    }
    // Holds only when that number equals the enumerator's value. "text23" must label Text::text23
    // with the value 23, and a row pairing Text::text12 with the name "text13" fails unless
    // text12's value is 13.
    return number == value;
}

// Runs entirely at compile time; the first failing row ends the walk with false, so the assert
// reports a mismatch but not which row it is.
constexpr bool allNamedByNumber() {
    // A range-for over the constexpr array is allowed in a constexpr function, so every row is
    // checked by the compiler, not when a text is first used.
    for (const TextEntry& entry : entries) {
        if (!namedByNumber(entry)) {
            return false;
        }
    }
    // Reached only when every row has passed both rules.
    return true;
}
// Evaluated while this file compiles, so a row whose name and enumerator disagree stops the build.
// The check does not see enumerators that have no row at all; messageOf reports those only when
// they are asked for.
static_assert(allNamedByNumber(), "a text's name and its enumerator disagree");

// Linear search in row order, so the cost grows with the table and, if an enumerator appears
// twice, the first row wins.
const Message& messageOf(Text text) {
    for (const TextEntry& entry : entries) {
        // Compares enumerators, not names; the name plays no part in the lookup, only in
        // translation and in the compile-time check.
        if (entry.text == text) {
            return entry.message;
        }
    }
    // An enumerator without a row is treated as a programming error and reported by exception; no
    // empty or placeholder string is returned.
    throw std::logic_error("a text without an entry in the table");
}

} // namespace

// Text in the application's current language. For example, localized(Text::text26) finds the
// text26 row and returns its translation, or that row's source text when no translation for it is
// loaded.
QString localized(Text text) {
    // Throws std::logic_error through messageOf for an enumerator that has no row, so callers
    // never get a fallback string.
    const Message& message = messageOf(text);
    // The context "test1" must match the first argument of every QT_TRANSLATE_NOOP3 in the table,
    // since the translation tools file each string under that context. The name goes in as
    // disambiguation, so rows with equal source text stay apart.
    return QCoreApplication::translate("test1", message.source, message.name);
}

// Same table row as localized uses, but translated into the language that
// platform::SystemDialogLanguage reports instead of the one installed for the application.
QString localizedForSystemDialog(Text text) {
    // Handed to QLocale below, so it is read as a locale name; an empty string means the platform
    // reported no language.
    const std::string language = platform::SystemDialogLanguage();
    // With no reported language, the result is exactly what localized returns, including its
    // exception for an enumerator without a row.
    if (language.empty()) {
        return localized(text);
    }
    // Looked up only on this branch, after the language is known; an enumerator without a row
    // still throws here.
    const Message& message = messageOf(text);
    // TranslatedIn receives the application name, the language taken from that locale, and the
    // same context, source and name that localized passes to QCoreApplication::translate, so both
    // paths use one key per row.
    return TranslatedIn(QCoreApplication::applicationName(),
                        LanguageOf(QLocale(QString::fromStdString(language))), "test1",
                        message.source, message.name);
}

} // namespace testrunner
