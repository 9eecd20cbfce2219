<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs">
<context>
    <name>vysledky</name>
    <message>
        <source>Výsledky třídy (bez souborů, které nesedí)</source>
        <translation>Class results (without files that do not add up)</translation>
    </message>
    <message>
        <source>splnili</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>nesplnili</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>% správných odpovědí</source>
        <translation>% right answers</translation>
    </message>
    <message>
        <source>studentů</source>
        <translation>students</translation>
    </message>
    <message>
        <source>hranice splnění %1 %</source>
        <translation>pass line %1 %</translation>
    </message>
    <message>
        <source>Úspěšnost podle pozice</source>
        <translation>Facility by position</translation>
    </message>
    <message>
        <source>test %1</source>
        <translation>form %1</translation>
    </message>
    <message>
        <source>ostatní</source>
        <translation>others</translation>
    </message>
    <message>
        <source>obtížné (pod 30 %)</source>
        <translation>hard (below 30 %)</translation>
    </message>
    <message>
        <source>podezřelé (záporná diskriminace)</source>
        <translation>suspicious (negative discrimination)</translation>
    </message>
    <message>
        <source>pozice</source>
        <translation>position</translation>
    </message>
    <message>
        <source>% správně</source>
        <translation>% right</translation>
    </message>
    <message>
        <source>Soubory s výsledky</source>
        <translation>Result files</translation>
    </message>
    <message>
        <source>Výsledky (*.dat *.DAT);;Všechny soubory (*)</source>
        <translation>Results (*.dat *.DAT);;All files (*)</translation>
    </message>
    <message>
        <source>Složka s výsledky</source>
        <translation>Folder of results</translation>
    </message>
    <message>
        <source>Testový balík</source>
        <translation>Test package</translation>
    </message>
    <message>
        <source>Testové balíky (*.dat *.DAT);;Všechny soubory (*)</source>
        <translation>Test packages (*.dat *.DAT);;All files (*)</translation>
    </message>
    <message>
        <source>Uložit</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>není obyčejný soubor</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>soubor nelze přečíst (%1)</source>
        <translation>cannot be read (%1)</translation>
    </message>
    <message>
        <source>prázdný soubor</source>
        <translation>empty file</translation>
    </message>
    <message>
        <source>příliš velký na soubor s výsledkem</source>
        <translation>too large for a result file</translation>
    </message>
    <message>
        <source>soubor je zkrácený</source>
        <translation>the file is cut short</translation>
    </message>
    <message>
        <source>za koncem výsledku následují další bajty</source>
        <translation>more bytes follow the end of the result</translation>
    </message>
    <message>
        <source>zakódováno jiným klíčem (nejspíše %1), zadejte --scramble-key</source>
        <translation>scrambled with another key (probably %1), give --scramble-key</translation>
    </message>
    <message>
        <source>není to soubor s výsledkem</source>
        <translation>not a result file</translation>
    </message>
    <message>
        <source>složka neobsahuje žádný soubor s výsledkem</source>
        <translation>the folder holds no result file</translation>
    </message>
    <message>
        <source>uvádí %1 %, ale %2 správně z %3 dává %4 %</source>
        <translation>records %1 %, but %2 right of %3 give %4 %</translation>
    </message>
    <message>
        <source>uvádí %1 %, ale %2 správně z %3 zaznamenaných pozic (z %4) dovoluje jen %5 až %6 %</source>
        <translation>records %1 %, but %2 right of the %3 recorded positions (of %4) allow only %5 to %6 %</translation>
    </message>
    <message>
        <source>bajt „splněno“ má neplatnou hodnotu %1</source>
        <translation>the passed byte has the invalid value %1</translation>
    </message>
    <message>
        <source>uvádí splněno, ale %1 % za %2 min nesplňuje práh %3 % a limit %4 min</source>
        <translation>records a pass, but %1 % in %2 min miss the threshold of %3 % or the limit of %4 min</translation>
    </message>
    <message>
        <source>uvádí nesplněno, ale %1 % za %2 min splňuje práh %3 % a limit %4 min</source>
        <translation>records a fail, but %1 % in %2 min meet the threshold of %3 % and the limit of %4 min</translation>
    </message>
    <message>
        <source>odpovědi i mimo %1 pozic testu</source>
        <translation>answers beyond the test&apos;s %1 positions</translation>
    </message>
    <message>
        <source>odpovědi i mimo %1 pozic testu (balík neznámý, zadejte --package)</source>
        <translation>answers beyond the test&apos;s %1 positions (package unknown, give --package)</translation>
    </message>
    <message>
        <source>klíčům neodpovídá žádný test balíku</source>
        <translation>no test form of the package matches the keys</translation>
    </message>
    <message>
        <source>klíčům odpovídá více testů balíku (%1)</source>
        <translation>several test forms of the package match the keys (%1)</translation>
    </message>
    <message>
        <source>%1: importováno jako %2</source>
        <translation>%1: imported as %2</translation>
    </message>
    <message>
        <source>%1: importováno jako %2, NESEDÍ: %3</source>
        <translation>%1: imported as %2, FLAGGED: %3</translation>
    </message>
    <message>
        <source>%1: už je v databázi (%2)</source>
        <translation>%1: already there (%2)</translation>
    </message>
    <message>
        <source>%1: tentýž soubor už je v databázi jako výsledek studenta %2, ne %3</source>
        <translation>%1: the same file is already there as the result of %2, not %3</translation>
    </message>
    <message>
        <source>%1: odmítnuto: %2</source>
        <translation>%1: refused: %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>(pozice %1 až %2)</source>
        <translation>(positions %1 to %2)</translation>
    </message>
    <message>
        <source>klíče odpovědí nepatří žádnému testu balíku</source>
        <translation>the answer keys belong to no form of the package</translation>
    </message>
    <message>
        <source>klíče %1</source>
        <translation>keys %1</translation>
    </message>
</context>
<context>
    <name>vysledky::ItemsModel</name>
    <message>
        <source>podezřelá: záporná diskriminace</source>
        <translation>suspicious: negative discrimination</translation>
    </message>
    <message>
        <source>obtížná: pod 30 % správně</source>
        <translation>hard: below 30 % right</translation>
    </message>
    <message>
        <source>Balík</source>
        <translation>Package</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Pozice</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Studentů</source>
        <translation>Students</translation>
    </message>
    <message>
        <source>Správně</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Úspěšnost %</source>
        <translation>Facility %</translation>
    </message>
    <message>
        <source>Diskriminace</source>
        <translation>Discrimination</translation>
    </message>
    <message>
        <source>Odp. 1</source>
        <translation>Ans. 1</translation>
    </message>
    <message>
        <source>Odp. 2</source>
        <translation>Ans. 2</translation>
    </message>
    <message>
        <source>Odp. 3</source>
        <translation>Ans. 3</translation>
    </message>
    <message>
        <source>Odp. 4</source>
        <translation>Ans. 4</translation>
    </message>
    <message>
        <source>Oblast</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>Otázka</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Poznámka</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Klíče odpovědí po pozicích: %1</source>
        <translation>Answer keys by position: %1</translation>
    </message>
</context>
<context>
    <name>vysledky::ResultsWindow</name>
    <message>
        <source>Výsledky školních zkoušek</source>
        <translation>Results of classroom exams</translation>
    </message>
    <message>
        <source>Importovat soubory…</source>
        <translation>Import files…</translation>
    </message>
    <message>
        <source>Importovat složku…</source>
        <translation>Import folder…</translation>
    </message>
    <message>
        <source>Balík…</source>
        <translation>Package…</translation>
    </message>
    <message>
        <source>Zobrazit:</source>
        <translation>Show:</translation>
    </message>
    <message>
        <source>Studenti do CSV…</source>
        <translation>Students to CSV…</translation>
    </message>
    <message>
        <source>Otázky do CSV…</source>
        <translation>Questions to CSV…</translation>
    </message>
    <message>
        <source>Sešit XLSX…</source>
        <translation>XLSX workbook…</translation>
    </message>
    <message>
        <source>Balík není zvolen: test a texty otázek nejsou známy.</source>
        <translation>No package chosen: the test forms and the texts of the questions are not known.</translation>
    </message>
    <message>
        <source>Studenti</source>
        <translation>Students</translation>
    </message>
    <message>
        <source>Otázky</source>
        <translation>Questions</translation>
    </message>
    <message>
        <source>Vyberte otázku v tabulce.</source>
        <translation>Choose a question in the table.</translation>
    </message>
    <message>
        <source>Odpověď</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Zvolilo</source>
        <translation>Chosen by</translation>
    </message>
    <message>
        <source>balík nelze přečíst: %1</source>
        <translation>the package cannot be read: %1</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Sešit XLSX (*.xlsx)</source>
        <translation>XLSX workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>Uloženo do %1</source>
        <translation>Saved to %1</translation>
    </message>
    <message>
        <source>všechny balíky</source>
        <translation>all packages</translation>
    </message>
    <message>
        <source>Balík: %1 – %2 (testů: %3, otázek: %4, práh %5 %, limit %6 min)</source>
        <translation>Package: %1 – %2 (forms: %3, questions: %4, threshold %5 %, limit %6 min)</translation>
    </message>
    <message>
        <source>Pozice %1</source>
        <translation>Position %1</translation>
    </message>
    <message>
        <source>oblast %1</source>
        <translation>area %1</translation>
    </message>
    <message>
        <source>Texty otázky a odpovědí ukáže zvolený balík, když určí test studentů.</source>
        <translation>A chosen package shows the texts of the question and its answers once it tells the students&apos; form.</translation>
    </message>
    <message>
        <source>1 (správná)</source>
        <translation>1 (correct)</translation>
    </message>
    <message>
        <source>Importováno: %1, nesedí: %2, už v databázi: %3, odmítnuto: %4</source>
        <translation>Imported: %1, not adding up: %2, already there: %3, refused: %4</translation>
    </message>
    <message>
        <source>… a dalších %1</source>
        <translation>… and %1 more</translation>
    </message>
</context>
<context>
    <name>vysledky::StudentsModel</name>
    <message>
        <source>ano</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>ne</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Student</source>
        <translation>Student</translation>
    </message>
    <message>
        <source>Balík</source>
        <translation>Package</translation>
    </message>
    <message>
        <source>Název</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Minuty</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Splnil</source>
        <translation>Passed</translation>
    </message>
    <message>
        <source>Správně</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Pozic</source>
        <translation>Positions</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Nesedí</source>
        <translation>Does not add up</translation>
    </message>
</context>
</TS>
