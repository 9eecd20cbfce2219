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
        <source>%1: odmítnuto: %2</source>
        <translation>%1: refused: %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>klíče odpovědí nepatří žádnému testu balíku</source>
        <translation>the answer keys belong to no form of the package</translation>
    </message>
    <message>
        <source>klíče %1</source>
        <translation>keys %1</translation>
    </message>
    <message>
        <source>je to složka</source>
        <translation>a folder, not a file</translation>
    </message>
    <message>
        <source>nelze přečíst (%1)</source>
        <translation>cannot be read (%1)</translation>
    </message>
    <message>
        <source>stejné odpovědi jako %1</source>
        <translation>the same answers as %1</translation>
    </message>
    <message>
        <source>%1 a další (celkem %2)</source>
        <translation>%1 and others (%2 in all)</translation>
    </message>
    <message>
        <source>výsledků studenta z tohoto balíku: %1</source>
        <translation>results of this student for this package: %1</translation>
    </message>
    <message>
        <source>%1; UPOZORNĚNÍ: %2</source>
        <translation>%1; WARNING: %2</translation>
    </message>
    <message>
        <source>import potřebuje aspoň jeden soubor nebo složku</source>
        <translation>import needs at least one file or folder</translation>
    </message>
    <message>
        <source>import nezapisuje žádnou tabulku</source>
        <translation>import writes no table</translation>
    </message>
    <message>
        <source>neznámý příkaz %1</source>
        <translation>unknown command %1</translation>
    </message>
    <message>
        <source>%1 potřebuje buď --csv SOUBOR, nebo --xlsx SOUBOR</source>
        <translation>%1 needs either --csv FILE or --xlsx FILE</translation>
    </message>
    <message>
        <source>jeden soubor CSV na tabulku; --xlsx vezme students a items dohromady</source>
        <translation>one table per CSV file; --xlsx takes students and items together</translation>
    </message>
    <message>
        <source>Učitelova čtečka souborů RESULT.DAT: žákovská kniha školních zkoušek s rozborem každé otázky.

Příkazy:
  import SOUBOR_NEBO_SLOŽKA…     načte soubory s výsledky; ve složkách hledá soubory *.dat
  students --csv SOUBOR|-        řádek za každý výsledek
  items --csv SOUBOR|-           řádek za každou pozici balíku a testu
  students|items --xlsx SOUBOR   sešit; „students items“ dá oba listy
  report --pdf SOUBOR            zpráva k rozdání: třída a stránka za každého studenta
  (bez příkazu)                  otevře okno

Návratové kódy: 0 hotovo, 1 soubor odmítnut nebo selhala databáze či soubor, 2 chybné použití.</source>
        <translation>The teacher&apos;s reader of RESULT.DAT files: a gradebook of classroom exams with the analysis of every question.

Commands:
  import FILE_OR_FOLDER...     import result files; folders are searched for *.dat files
  students --csv FILE|-        one row per result
  items --csv FILE|-           one row per position of a package and form
  students|items --xlsx FILE   a workbook; &apos;students items&apos; gives both sheets
  report --pdf FILE            a report to hand out: the class and a page per student
  (no command)                 opens the window

Exit codes: 0 done, 1 a file was refused or the database or a file failed, 2 wrong usage.</translation>
    </message>
    <message>
        <source>Zobrazí tuto nápovědu.</source>
        <translation>Show this help.</translation>
    </message>
    <message>
        <source>Zobrazí verzi programu.</source>
        <translation>Show the version.</translation>
    </message>
    <message>
        <source>Žákovská kniha: soubor SQLite (výchozí: vysledky.sqlite ve složce s daty uživatele) nebo postgresql://uzivatel:heslo@server:port/nazev (?host=/slozka pro místní soket).</source>
        <translation>The gradebook: an SQLite file (default: vysledky.sqlite in the user&apos;s data folder) or postgresql://user:password@host:port/name (?host=/folder for a local socket).</translation>
    </message>
    <message>
        <source>Klíč zakódovaných textů, bajt (desítkově nebo 0x..).</source>
        <translation>Byte key of the scrambled texts (decimal or 0x..).</translation>
    </message>
    <message>
        <source>Testový balík: jeho testy, otázky a pravidla zkoušky.</source>
        <translation>The test package: its forms, questions and the exam&apos;s rules.</translation>
    </message>
    <message>
        <source>BALÍK</source>
        <translation>PKG</translation>
    </message>
    <message>
        <source>Zapíše tabulku jako CSV do SOUBORU; - znamená standardní výstup.</source>
        <translation>Write the table as CSV to FILE; - for standard output.</translation>
    </message>
    <message>
        <source>SOUBOR</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Podoba CSV: rfc (čárka a desetinná tečka, výchozí) nebo cs (středník, desetinná čárka a BOM, jak je čte český Excel).</source>
        <translation>The CSV dialect: rfc (comma and decimal point, the default) or cs (semicolon, decimal comma and a BOM, as a Czech Excel reads it).</translation>
    </message>
    <message>
        <source>Zapíše tabulku či obě tabulky jako sešit XLSX do SOUBORU.</source>
        <translation>Write the table(s) as an XLSX workbook to FILE.</translation>
    </message>
    <message>
        <source>[příkaz]</source>
        <translation>[command]</translation>
    </message>
    <message>
        <source>Soubory a složky k importu.</source>
        <translation>The files and folders to import.</translation>
    </message>
    <message>
        <source>[soubory…]</source>
        <translation>[arguments...]</translation>
    </message>
    <message>
        <source>--scramble-key bere bajt, 0 až 255 nebo 0x00 až 0xFF</source>
        <translation>--scramble-key takes a byte, 0 to 255 or 0x00 to 0xFF</translation>
    </message>
    <message>
        <source>--csv-dialect je rfc, nebo cs</source>
        <translation>--csv-dialect is rfc or cs</translation>
    </message>
    <message>
        <source>Zkuste „vysledky --help“.</source>
        <translation>Try &apos;vysledky --help&apos;.</translation>
    </message>
    <message>
        <source>okno se nemůže otevřít, není k dispozici žádná obrazovka (proměnná DISPLAY); příkazy obrazovku nepotřebují, viz vysledky --help</source>
        <translation>the window cannot open: there is no display (DISPLAY); the commands need none, see vysledky --help</translation>
    </message>
    <message>
        <source>studenti</source>
        <translation>students</translation>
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
        <source>Procento</source>
        <translation>Percent</translation>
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
        <source>Nesedí</source>
        <translation>Does not add up</translation>
    </message>
    <message>
        <source>Upozornění</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>otázky</source>
        <translation>items</translation>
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
        <source>Úspěšnost %</source>
        <translation>Facility %</translation>
    </message>
    <message>
        <source>Diskriminace</source>
        <translation>Discrimination</translation>
    </message>
    <message>
        <source>Odpověď 1</source>
        <translation>Answer 1</translation>
    </message>
    <message>
        <source>Odpověď 2</source>
        <translation>Answer 2</translation>
    </message>
    <message>
        <source>Odpověď 3</source>
        <translation>Answer 3</translation>
    </message>
    <message>
        <source>Odpověď 4</source>
        <translation>Answer 4</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Form</translation>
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
        <source>Klíče</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>%1 není adresa databáze: %2</source>
        <translation>%1 is not a database URL: %2</translation>
    </message>
    <message>
        <source>chybí ovladač databáze %1</source>
        <translation>the database driver %1 is missing</translation>
    </message>
    <message>
        <source>%1: databázi nelze otevřít: %2</source>
        <translation>%1: the database cannot be opened: %2</translation>
    </message>
    <message>
        <source>%1: žákovská kniha neexistuje; založí ji příkaz import</source>
        <translation>%1: there is no gradebook; the import command makes one</translation>
    </message>
    <message>
        <source>%1 není žákovská kniha programu vysledky</source>
        <translation>%1 is not a gradebook of vysledky</translation>
    </message>
    <message>
        <source>%1: žákovskou knihu založila novější verze programu (schéma %2, tato verze zná nejvýše %3)</source>
        <translation>%1: the gradebook was made by a newer version of the program (schema %2, this one knows versions up to %3)</translation>
    </message>
    <message>
        <source>%1: do žákovské knihy nelze zapisovat</source>
        <translation>%1: the gradebook cannot be written</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>není to testový balík</source>
        <translation>not a test package</translation>
    </message>
    <message>
        <source>%1: balík nelze přečíst: %2</source>
        <translation>%1: the package cannot be read: %2</translation>
    </message>
    <message>
        <source>výstup %1 by přepsal soubor %2 (%3), ze kterého se čte; dejte výstupu jiné jméno</source>
        <translation>the output %1 would replace the file %2 (%3), which is read; give the output another name</translation>
    </message>
    <message>
        <source>žákovská kniha</source>
        <translation>the gradebook</translation>
    </message>
    <message>
        <source>balík</source>
        <translation>the package</translation>
    </message>
    <message>
        <source>totožný soubor jako %1</source>
        <translation>identical to %1</translation>
    </message>
    <message>
        <source>uvádí jiný balík, než je zadaný: %1, „%2“</source>
        <translation>records another package than the one given: %1, “%2”</translation>
    </message>
    <message>
        <source>%1: neuloženo: %2</source>
        <translation>%1: not stored: %2</translation>
    </message>
    <message>
        <source>import skončil předčasně: uložené jsou jen soubory vypsané výše jako importované nebo už v databázi; ostatní importujte znovu</source>
        <translation>the import stopped early: only the files listed above as imported or already there are stored; import the others again</translation>
    </message>
    <message>
        <source>--csv, --xlsx, --pdf a soubory patří k příkazu</source>
        <translation>--csv, --xlsx, --pdf and files belong to a command</translation>
    </message>
    <message>
        <source>report potřebuje --pdf SOUBOR a nic dalšího</source>
        <translation>report needs --pdf FILE and nothing else</translation>
    </message>
    <message>
        <source>--pdf patří k příkazu report</source>
        <translation>--pdf belongs to the report command</translation>
    </message>
    <message>
        <source>S příkazem report zapíše zprávu PDF (A4) do SOUBORU.</source>
        <translation>With the report command, writes the PDF report (A4) to FILE.</translation>
    </message>
    <message>
        <source>import, students, items nebo report; bez příkazu se otevře okno.</source>
        <translation>import, students, items or report; without a command the window opens.</translation>
    </message>
    <message>
        <source>Správně podle oblastí</source>
        <translation>Right answers by area</translation>
    </message>
    <message>
        <source>oblast (správně / otázek)</source>
        <translation>area (right / questions)</translation>
    </message>
    <message>
        <source>Výsledky třídy</source>
        <translation>The class&apos;s results</translation>
    </message>
    <message>
        <source>Výsledků: %1, splnilo: %2, nesedí: %3</source>
        <translation>Results: %1, passed: %2, flagged: %3</translation>
    </message>
    <message>
        <source>Obtížné a podezřelé otázky</source>
        <translation>Hard and suspicious questions</translation>
    </message>
    <message>
        <source>%1, pozice %2: úspěšnost %3 %, diskriminace %4</source>
        <translation>%1, position %2: facility %3 %, discrimination %4</translation>
    </message>
    <message>
        <source>podezřelá: %1</source>
        <translation>suspicious: %1</translation>
    </message>
    <message>
        <source>obtížná: %1</source>
        <translation>hard: %1</translation>
    </message>
    <message>
        <source>žádné</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Balík: %1, „%2“</source>
        <translation>Package: %1, “%2”</translation>
    </message>
    <message>
        <source>Datum: %1, čas: %2 min</source>
        <translation>Date: %1, time: %2 min</translation>
    </message>
    <message>
        <source>Výsledek: %1 % (%2 správně z %3)</source>
        <translation>Result: %1 % (%2 right of %3)</translation>
    </message>
    <message>
        <source>Splnil (hranice %1 %, limit %2 min)</source>
        <translation>Passed (pass line %1 %, limit %2 min)</translation>
    </message>
    <message>
        <source>Nesplnil (hranice %1 %, limit %2 min)</source>
        <translation>Not passed (pass line %1 %, limit %2 min)</translation>
    </message>
    <message>
        <source>Nesedí: %1</source>
        <translation>Flagged: %1</translation>
    </message>
    <message>
        <source>Upozornění: %1</source>
        <translation>Warning: %1</translation>
    </message>
    <message>
        <source>Chybné odpovědi</source>
        <translation>Wrong answers</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>odpověď: %1 · správně: %2</source>
        <translation>answered: %1 · correct: %2</translation>
    </message>
    <message>
        <source>%1 (pokračování)</source>
        <translation>%1 (continued)</translation>
    </message>
    <message>
        <source>Výsledky třídy (pokračování)</source>
        <translation>The class&apos;s results (continued)</translation>
    </message>
    <message>
        <source>Výsledky</source>
        <translation>Results</translation>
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
        <source>… a dalších %1</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>Importováno: %1, nesedí: %2, už v databázi: %3, odmítnuto: %4, s upozorněním: %5</source>
        <translation>Imported: %1, not adding up: %2, already there: %3, refused: %4, with a warning: %5</translation>
    </message>
    <message>
        <source>Průběh importu</source>
        <translation>Import progress</translation>
    </message>
    <message>
        <source>%v z %m souborů</source>
        <translation>%v of %m files</translation>
    </message>
    <message>
        <source>Zrušit import</source>
        <translation>Cancel the import</translation>
    </message>
    <message>
        <source>Import běží…</source>
        <translation>Importing…</translation>
    </message>
    <message>
        <source>Import se ruší; uložené soubory zůstanou…</source>
        <translation>Cancelling the import; the files stored stay…</translation>
    </message>
    <message>
        <source>Import zrušen. %1</source>
        <translation>Import cancelled. %1</translation>
    </message>
    <message>
        <source>Zpráva PDF (*.pdf)</source>
        <translation>PDF report (*.pdf)</translation>
    </message>
    <message>
        <source>Zpráva PDF…</source>
        <translation>PDF report…</translation>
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
    <message>
        <source>Upozornění</source>
        <translation>Warning</translation>
    </message>
</context>
</TS>
