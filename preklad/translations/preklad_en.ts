<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs">
<context>
    <name>preklad</name>
    <message>
        <source>Anglicko-český slovník výrazů projektového řízení.
S --lookup vypíše nejbližší výraz, jeho definici a český výraz; s --search výrazy,
jejichž texty obsahují všechna slova; s --suggest výrazy nejbližší textu, kterým
žádný výraz nezačíná.</source>
        <translation>English-Czech dictionary of project-management terms.
With --lookup it prints the nearest term, its definition and its Czech term; with
--search the terms whose texts contain the words; with --suggest the terms closest to
a text that no term begins with.</translation>
    </message>
    <message>
        <source>Kódování souboru slovníku (název převodníku ICU, výchozí windows-1250).</source>
        <translation>Encoding of the dictionary file (an ICU converter name, default windows-1250).</translation>
    </message>
    <message>
        <source>NÁZEV</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>Dokument: PMBOK (výchozí; pro --search všechny dokumenty), WBS, Construction, EVM, Government, PMCDF nebo OPM3.</source>
        <translation>Document: PMBOK (default; every document for --search), WBS, Construction, EVM, Government, PMCDF or OPM3.</translation>
    </message>
    <message>
        <source>Jazyk zadaného textu: en (výchozí) nebo cs.</source>
        <translation>Language of the text typed: en (default) or cs.</translation>
    </message>
    <message>
        <source>JAZYK</source>
        <translation>LANGUAGE</translation>
    </message>
    <message>
        <source>Vyhledá TEXT a vypíše výsledek; bez okna.</source>
        <translation>Look TEXT up and print the result; no window.</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>Vypíše anglicky;česky každý výraz, jehož texty obsahují všechna SLOVA; bez okna.</source>
        <translation>Print English;Czech of every term whose texts contain all WORDS; no window.</translation>
    </message>
    <message>
        <source>SLOVA</source>
        <translation>WORDS</translation>
    </message>
    <message>
        <source>Vypíše výrazy nejbližší TEXTU, když jím žádný výraz nezačíná; bez okna.</source>
        <translation>Print the terms closest to TEXT when no term begins with it; no window.</translation>
    </message>
    <message>
        <source>Seřadí slovník, aniž by četl nebo zapsal jeho rejstřík.</source>
        <translation>Sort the dictionary without reading or writing its index.</translation>
    </message>
    <message>
        <source>SLOVNÍK</source>
        <translation>DICTIONARY</translation>
    </message>
    <message>
        <source>Soubor slovníku (výchozí preklad.dll).</source>
        <translation>The dictionary file (default preklad.dll).</translation>
    </message>
    <message>
        <source>neznámý dokument %1</source>
        <translation>unknown document %1</translation>
    </message>
    <message>
        <source>--from přijímá en nebo cs, ne %1</source>
        <translation>--from takes en or cs, not %1</translation>
    </message>
    <message>
        <source>zvolte jen jedno z --lookup, --search a --suggest</source>
        <translation>choose one of --lookup, --search and --suggest</translation>
    </message>
    <message>
        <source>Nenalezena knihovna DLL</source>
        <translation>The DLL library was not found</translation>
    </message>
    <message>
        <source>Neznámé kódování slovníku: %1</source>
        <translation>Unknown encoding of the dictionary: %1</translation>
    </message>
    <message>
        <source>Kódování %1 nelze pro slovník použít: středník, konce řádků a číslice v něm nejsou bajty ASCII</source>
        <translation>The encoding %1 cannot be used for the dictionary: its semicolon, line ends and digits are not ASCII bytes</translation>
    </message>
    <message>
        <source>Pro národní prostředí %1 chybí řazení</source>
        <translation>No collation for the locale %1</translation>
    </message>
    <message>
        <source>Slovník je příliš velký (musí být menší než 2 GiB)</source>
        <translation>The dictionary is too big (it must be smaller than 2 GiB)</translation>
    </message>
    <message>
        <source>%1: slovník je příliš velký (musí být menší než 2 GiB)</source>
        <translation>%1: the dictionary is too big (it must be smaller than 2 GiB)</translation>
    </message>
    <message>
        <source>slovník nemá ve zvoleném dokumentu žádný výraz (jeho text končí prvním bajtem NUL, má-li nějaký)</source>
        <translation>the dictionary has no term in the chosen document (its text ends at its first NUL byte, if it has one)</translation>
    </message>
    <message>
        <source>%1: není obyčejný soubor, slovník z něj nelze číst</source>
        <translation>%1: not a regular file, no dictionary can be read from it</translation>
    </message>
    <message>
        <source>%1: slovník nelze přečíst (%2)</source>
        <translation>%1: the dictionary cannot be read (%2)</translation>
    </message>
    <message>
        <source>%1: na načtení slovníku nestačí paměť</source>
        <translation>%1: not enough memory to load the dictionary</translation>
    </message>
    <message>
        <source>Na seřazení slovníku nestačí paměť</source>
        <translation>Not enough memory to sort the dictionary</translation>
    </message>
    <message>
        <source>chyba</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>%1. Program bude ukončen</source>
        <translation>%1. The program will end</translation>
    </message>
    <message>
        <source>nejvýše jeden slovník</source>
        <translation>one dictionary at most</translation>
    </message>
    <message>
        <source>není známa složka pro indexy</source>
        <translation>no folder for indexes is known</translation>
    </message>
    <message>
        <source>je to odkaz, ne složka</source>
        <translation>it is a link, not a folder</translation>
    </message>
    <message>
        <source>patří jinému uživateli</source>
        <translation>it belongs to another user</translation>
    </message>
    <message>
        <source>mohou do ní zapisovat i jiní uživatelé</source>
        <translation>other users can write to it too</translation>
    </message>
    <message>
        <source>Složku indexů %1 nelze použít: %2</source>
        <translation>The index folder %1 cannot be used: %2</translation>
    </message>
    <message>
        <source>Index slovníku nelze uložit do %1: %2</source>
        <translation>The dictionary&apos;s index cannot be stored in %1: %2</translation>
    </message>
    <message>
        <source>Index seznamu mimo rozsah (%1)</source>
        <translation>List index out of bounds (%1)</translation>
    </message>
</context>
<context>
    <name>preklad::TForm1</name>
    <message>
        <source> Překlad výrazů - Project Management</source>
        <translation> Glossary - Project Management</translation>
    </message>
    <message>
        <source>Anglicky</source>
        <translation>English</translation>
    </message>
    <message>
        <source>zadejte výraz v angličtině</source>
        <translation>type an English term</translation>
    </message>
    <message>
        <source>přelož</source>
        <translation>translate</translation>
    </message>
    <message>
        <source>Nejbližší výraz</source>
        <translation>Nearest term</translation>
    </message>
    <message>
        <source>dokument</source>
        <translation>document</translation>
    </message>
    <message>
        <source>Česky</source>
        <translation>Czech</translation>
    </message>
    <message>
        <source>&amp;Směr:</source>
        <translation>&amp;Way:</translation>
    </message>
    <message>
        <source>anglicky → česky</source>
        <translation>English → Czech</translation>
    </message>
    <message>
        <source>česky → anglicky</source>
        <translation>Czech → English</translation>
    </message>
    <message>
        <source>&amp;Hledat…</source>
        <translation>&amp;Search…</translation>
    </message>
    <message>
        <source>Měli jste na mysli:</source>
        <translation>Did you mean:</translation>
    </message>
    <message>
        <source>Řadím slovník, to se dělá jen poprvé…</source>
        <translation>Sorting the dictionary, which is done only the first time…</translation>
    </message>
    <message>
        <source>Slovník se změnil, čtu ho znovu…</source>
        <translation>The dictionary has changed; reading it again…</translation>
    </message>
    <message>
        <source>Převzít nejbližší výraz</source>
        <translation>Take the nearest term</translation>
    </message>
    <message>
        <source>Vysvětlení</source>
        <translation>Explanation</translation>
    </message>
    <message>
        <source>Směr</source>
        <translation>Way</translation>
    </message>
    <message>
        <source>Logo PM slovníku: A a Č</source>
        <translation>Logo of the PM dictionary: A and Č</translation>
    </message>
    <message>
        <source>Průběh řazení slovníku</source>
        <translation>Progress of sorting the dictionary</translation>
    </message>
</context>
<context>
    <name>preklad::THledani</name>
    <message>
        <source>Hledání ve slovníku</source>
        <translation>Search in the dictionary</translation>
    </message>
    <message>
        <source>Hledaná &amp;slova:</source>
        <translation>&amp;Words searched:</translation>
    </message>
    <message>
        <source>Hledej</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>&amp;Zobrazit</source>
        <translation>&amp;Show</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Anglicky</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Česky</source>
        <translation>Czech</translation>
    </message>
    <message>
        <source>Dokument %1 – nalezeno: %2</source>
        <translation>Document %1 – found: %2</translation>
    </message>
    <message>
        <source>, zobrazeno prvních %1</source>
        <translation>, the first %1 shown</translation>
    </message>
    <message>
        <source>Hledám…</source>
        <translation>Searching…</translation>
    </message>
</context>
</TS>
