<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs">
<context>
    <name>mkpackage</name>
    <message>
        <source>musí být objekt</source>
        <translation>must be an object</translation>
    </message>
    <message>
        <source>musí být true, nebo false</source>
        <translation>must be true or false</translation>
    </message>
    <message>
        <source>prázdný záznam</source>
        <translation>an empty record</translation>
    </message>
    <message>
        <source>záznam</source>
        <translation>a record</translation>
    </message>
    <message>
        <source>musí být seznam právě 4 textů</source>
        <translation>must be a list of exactly 4 texts</translation>
    </message>
    <message>
        <source>záznam %1 je už na pozici %2 (%3.questions[%2]); test se na něj zeptá dvakrát</source>
        <translation>record %1 stands also at position %2 (%3.questions[%2]); the test asks it twice</translation>
    </message>
    <message>
        <source>forma</source>
        <translation>a form</translation>
    </message>
    <message>
        <source>musí být seznam čísel záznamů</source>
        <translation>must be a list of record numbers</translation>
    </message>
    <message>
        <source>musí být seznam s jedním klíčem odpovědi ke každé otázce</source>
        <translation>must be a list with one answer key for each question</translation>
    </message>
    <message>
        <source>musí přiřazovat oblastem procenta, např. {&quot;1&quot;: 8, &quot;2&quot;: 9}</source>
        <translation>must map areas to percentages, e.g. {&quot;1&quot;: 8, &quot;2&quot;: 9}</translation>
    </message>
    <message>
        <source>není oblast; oblasti jsou 1 až 10</source>
        <translation>is not an area; areas are 1 to 10</translation>
    </message>
    <message>
        <source>musí být procento od 0 do 100</source>
        <translation>must be a percentage from 0 to 100</translation>
    </message>
    <message>
        <source>dávají dohromady %1; musí dávat 100</source>
        <translation>add up to %1; they must add up to 100</translation>
    </message>
    <message>
        <source>musí být objekt s count, seed a areaShares</source>
        <translation>must be an object with count, seed and areaShares</translation>
    </message>
    <message>
        <source>%1; zadejte ten počet, nebo positions vynechte</source>
        <translation>%1; give that number or leave positions out</translation>
    </message>
    <message>
        <source>řádek %1, znak %2</source>
        <translation>line %1, column %2</translation>
    </message>
    <message>
        <source>zadejte buď records, nebo recordsFrom</source>
        <translation>give either records or recordsFrom</translation>
    </message>
    <message>
        <source>záznamy z jiného souboru tu číst nelze</source>
        <translation>records from another file cannot be read here</translation>
    </message>
    <message>
        <source>zadejte buď forms, nebo generateForms</source>
        <translation>give either forms or generateForms</translation>
    </message>
    <message>
        <source>musí být seznam nejvýše 255 forem testu</source>
        <translation>must be a list of at most 255 test forms</translation>
    </message>
    <message>
        <source>má %1 bajtů; vejde se nejvýše %2</source>
        <translation>is %1 bytes long; at most %2 fit</translation>
    </message>
    <message>
        <source>obsahuje bajt NUL (\0), který do textu nepatří</source>
        <translation>holds a NUL byte (\0), which has no place in a text</translation>
    </message>
    <message>
        <source>balík potřebuje název</source>
        <translation>a package needs a title</translation>
    </message>
    <message>
        <source>musí být seznam nejvýše %1 záznamů</source>
        <translation>must be a list of at most %1 records</translation>
    </message>
    <message>
        <source>není platný JSON (%1): %2</source>
        <translation>not valid JSON at %1: %2</translation>
    </message>
    <message>
        <source>musí být objekt JSON</source>
        <translation>must be a JSON object</translation>
    </message>
    <message>
        <source>banka</source>
        <translation>a bank</translation>
    </message>
    <message>
        <source>není banka JSON se záznamy (records)</source>
        <translation>is not a JSON bank with records</translation>
    </message>
    <message>
        <source>%1 není ve složce %2; test ho hledá ve složce, ze které se spouští, zkopírujte ho tedy k balíku a test spouštějte tam</source>
        <translation>%1 is not in %2; the test runner looks for pictures in the folder it is started from, so copy it beside the package and start the runner there</translation>
    </message>
    <message>
        <source>soubor, ze kterého se čtou záznamy</source>
        <translation>the file the records are read from</translation>
    </message>
    <message>
        <source>obrázek k otázce</source>
        <translation>a picture of a question</translation>
    </message>
    <message>
        <source>„%1“ není jméno sloupce; sloupce jsou area, question, answer1 až answer4, reason1 až reason4, explanation a picture, poznámky mají jméno začínající znakem #</source>
        <translation>&quot;%1&quot; is not a column; the columns are area, question, answer1-4, reason1-4, explanation, picture, and notes have a name that starts with #</translation>
    </message>
    <message>
        <source>sloupec „%1“ je tu podruhé</source>
        <translation>column &quot;%1&quot; appears twice</translation>
    </message>
    <message>
        <source>chybí sloupec „%1“</source>
        <translation>column &quot;%1&quot; is missing</translation>
    </message>
    <message>
        <source>buňka něco obsahuje, ale její sloupec %1 nemá v prvním řádku jméno; sloupec pojmenujte (poznámky jménem začínajícím znakem #), nebo buňku vymažte</source>
        <translation>the cell holds something, but its column %1 has no name in the first row; name the column (notes with a name that starts with #) or clear the cell</translation>
    </message>
    <message>
        <source>prázdný záznam (oblast 0) nemá žádné texty</source>
        <translation>an empty record (area 0) has no texts</translation>
    </message>
    <message>
        <source>musí být celé číslo od 0 do 10 (0: prázdný záznam)</source>
        <translation>must be a whole number from 0 to 10 (0: an empty record)</translation>
    </message>
    <message>
        <source>buňky tohoto řádku nejsou oddělené jako v prvním řádku (%1); uložte tabulku znovu jako CSV UTF-8</source>
        <translation>the cells of this row are not separated as those of the first row (%1); save the table again as CSV UTF-8</translation>
    </message>
    <message>
        <source>balík pojme nejvýše %1 záznamů</source>
        <translation>a package holds at most %1 records</translation>
    </message>
    <message>
        <source>tabulka je uložená v UTF-16 („text v Unicode“), ne jako CSV; uložte ji jako CSV UTF-8</source>
        <translation>the table is saved as UTF-16 (&quot;Unicode text&quot;), not as CSV; save it as CSV UTF-8</translation>
    </message>
    <message>
        <source>buňky tabulky jsou oddělené tabulátory, ne středníky ani čárkami; uložte ji jako CSV UTF-8</source>
        <translation>the cells of the table are separated by tabs, not by semicolons or commas; save it as CSV UTF-8</translation>
    </message>
    <message>
        <source>buňka v uvozovkách nemá před koncem souboru uzavírací uvozovky</source>
        <translation>a quoted cell has no closing quote before the end of the file</translation>
    </message>
    <message>
        <source>%1 (%2. řádek souboru)</source>
        <translation>%1 (line %2 of the file)</translation>
    </message>
    <message>
        <source>uvozovky uvnitř buňky, která jimi nezačíná, nebo text za uzavírací uvozovkou; dejte celou buňku do uvozovek a uvozovky v ní zdvojte</source>
        <translation>a quote inside a cell that does not start with one, or text after a closing quote; quote the whole cell and double the quotes in it</translation>
    </message>
    <message>
        <source>chybí první řádek se jmény sloupců</source>
        <translation>the header row is missing</translation>
    </message>
    <message>
        <source>není text v UTF-8, jaký banka potřebuje</source>
        <translation>is not UTF-8 text, which a bank needs</translation>
    </message>
    <message>
        <source>v záhlaví</source>
        <translation>in the header</translation>
    </message>
    <message>
        <source>ve formě %1</source>
        <translation>in form %1</translation>
    </message>
    <message>
        <source>v záznamu %1</source>
        <translation>in record %1</translation>
    </message>
    <message>
        <source>banka potřebuje před sestavením úpravu: %1</source>
        <translation>the bank needs a change before it builds: %1</translation>
    </message>
    <message>
        <source>banka dá balík, který se od %1 liší od bajtu %2 (%3), v bajtech, které žádný program nečte, nebo v číslech záznamů nad 65535</source>
        <translation>building the bank gives a package that differs from %1 from byte %2 (%3) on, in bytes no program reads or in record numbers beyond 65535</translation>
    </message>
    <message>
        <source>má %1 bajtů; přečte se nejvýše %2 bajtů</source>
        <translation>is %1 bytes long; at most %2 bytes are read</translation>
    </message>
    <message>
        <source>forma má %1 pozic a potřebuje %1 neprázdných záznamů; tabulka jich má %2</source>
        <translation>a form has %1 positions and needs %1 records that are not empty; the table has %2</translation>
    </message>
    <message>
        <source>%1 pozic potřebuje %1 neprázdných záznamů; banka jich má %2</source>
        <translation>%1 positions need %1 records that are not empty; the bank has %2</translation>
    </message>
    <message>
        <source>musí být text</source>
        <translation>must be a text</translation>
    </message>
    <message>
        <source>musí být celé číslo od %1 do %2</source>
        <translation>must be a whole number from %1 to %2</translation>
    </message>
    <message>
        <source>neznámý klíč; %1 má klíče %2</source>
        <translation>unknown key; %1 takes %2</translation>
    </message>
    <message>
        <source>chybí</source>
        <translation>is missing</translation>
    </message>
    <message>
        <source>Bajtový klíč zakódovaných textů.</source>
        <translation>Byte key of the scrambled texts.</translation>
    </message>
    <message>
        <source>S --extract: zapíše záznamy do této tabulky.</source>
        <translation>With --extract: write the records to this table.</translation>
    </message>
    <message>
        <source>Složka s obrázky (jinak složka banky).</source>
        <translation>Folder of the pictures (default: the bank&apos;s).</translation>
    </message>
    <message>
        <source>SLOŽKA</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <source>Název balíku z tabulky CSV, nejvýše 60 bajtů.</source>
        <translation>Title of a package built from a CSV table, at most 60 bytes.</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>0 nebo cs: české rozhraní testu; en nebo 1 až 255: anglické (výchozí 0).</source>
        <translation>0 or cs: Czech interface of the test; en or 1 to 255: English (default 0).</translation>
    </message>
    <message>
        <source>Oddělené čárkami: shortTest, domainAreas, phaseAreas, classExam.</source>
        <translation>Comma-separated: shortTest, domainAreas, phaseAreas, classExam.</translation>
    </message>
    <message>
        <source>SEZNAM</source>
        <translation>LIST</translation>
    </message>
    <message>
        <source>Počet vygenerovaných forem, 1 až 255 (výchozí 1).</source>
        <translation>Number of forms to generate, 1 to 255 (default 1).</translation>
    </message>
    <message>
        <source>Výchozí číslo losování forem, 0 až 2147483647 (výchozí 1); jiné číslo dá jiné formy.</source>
        <translation>Seed of the drawing of the forms, 0 to 2147483647 (default 1); another number gives other forms.</translation>
    </message>
    <message>
        <source>%1; viz --help</source>
        <translation>%1; see --help</translation>
    </message>
    <message>
        <source>tabulka CSV potřebuje --title (a --language, --flags, --forms)</source>
        <translation>a CSV table needs --title (and --language, --flags, --forms)</translation>
    </message>
    <message>
        <source>--language bere cs, en nebo číslo od 0 do 255</source>
        <translation>--language takes cs, en or a number from 0 to 255</translation>
    </message>
    <message>
        <source>--forms bere číslo od 1 do 255</source>
        <translation>--forms takes a number from 1 to 255</translation>
    </message>
    <message>
        <source>--seed bere číslo od 0 do 2147483647</source>
        <translation>--seed takes a number from 0 to 2147483647</translation>
    </message>
    <message>
        <source>--flags bere shortTest, domainAreas, phaseAreas a classExam oddělené čárkami</source>
        <translation>--flags takes shortTest, domainAreas, phaseAreas and classExam, separated by commas</translation>
    </message>
    <message>
        <source>--extract bere nastavení z balíku</source>
        <translation>--extract takes the settings from the package</translation>
    </message>
    <message>
        <source>--csv patří k --extract; balík z tabulky sestavíte, když ji zadáte místo banky</source>
        <translation>--csv goes with --extract; to build from a table, give it as BANK</translation>
    </message>
    <message>
        <source>--title, --language, --flags, --forms a --seed patří k tabulce CSV; banka JSON má nastavení v sobě</source>
        <translation>--title, --language, --flags, --forms and --seed go with a CSV table; a JSON bank gives its own settings</translation>
    </message>
    <message>
        <source>Soubor balíku, který se zapíše.</source>
        <translation>The package file to write.</translation>
    </message>
    <message>
        <source>zadejte banku otázek a soubor balíku, nebo --extract PACKAGE BANK.json</source>
        <translation>give a question bank and a package file, or --extract PACKAGE BANK.json</translation>
    </message>
    <message>
        <source>--scramble-key bere bajt, 0 až 255 nebo 0x00 až 0xFF</source>
        <translation>--scramble-key takes a byte, 0 to 255 or 0x00 to 0xFF</translation>
    </message>
    <message>
        <source>na tuto banku nestačí paměť</source>
        <translation>not enough memory for this bank</translation>
    </message>
    <message>
        <source>mkpackage: varování: </source>
        <translation>mkpackage: warning: </translation>
    </message>
    <message>
        <source>má %1 bajtů; balík větší než %2 bajtů se na banku převést nedá</source>
        <translation>is %1 bytes long; a package of more than %2 bytes cannot become a bank</translation>
    </message>
    <message>
        <source>obsahuje bajty za záznamem %1, posledním, jaký balík pojme</source>
        <translation>holds bytes after record %1, the last a package can hold</translation>
    </message>
    <message>
        <source>záznam %1</source>
        <translation>record %1</translation>
    </message>
    <message>
        <source>není testový balík: %1</source>
        <translation>not a test package: %1</translation>
    </message>
    <message>
        <source>otázka je prázdná</source>
        <translation>the question is empty</translation>
    </message>
    <message>
        <source>odpověď je prázdná; otázka potřebuje všechny čtyři odpovědi</source>
        <translation>the answer is empty; a question needs all four answers</translation>
    </message>
    <message>
        <source>tabulka začíná značkou UTF-8 (BOM), ale bajt %1 v této buňce do UTF-8 nepatří; uložte tabulku znovu jako CSV UTF-8</source>
        <translation>the table starts with the UTF-8 mark (BOM), but byte %1 in this cell is not UTF-8; save the table again as CSV UTF-8</translation>
    </message>
    <message>
        <source>buňka není v UTF-8 jako zbytek tabulky (bajt %1); tabulka míchá dvě kódování, uložte ji celou jako CSV UTF-8</source>
        <translation>the cell is not UTF-8 as the rest of the table is (byte %1); the table mixes two encodings, save it whole as CSV UTF-8</translation>
    </message>
    <message>
        <source>buňka je v UTF-8, zbytek tabulky ve Windows-1250; tabulka míchá dvě kódování, uložte ji celou jako CSV UTF-8</source>
        <translation>the cell is UTF-8, the rest of the table Windows-1250; the table mixes two encodings, save it whole as CSV UTF-8</translation>
    </message>
    <message>
        <source>bajt %1 není ani UTF-8, ani Windows-1250; uložte tabulku jako CSV UTF-8</source>
        <translation>byte %1 is neither UTF-8 nor Windows-1250; save the table as CSV UTF-8</translation>
    </message>
    <message>
        <source>„%1“ v české tabulce ve Windows-1250 skoro nebývá: tabulka je nejspíš v ISO-8859-2, kde jsou to š, ť, Š, Ž a ž; uložte ji jako CSV UTF-8</source>
        <translation>&quot;%1&quot; hardly ever stands in a Czech table in Windows-1250: the table is most likely ISO-8859-2, where these bytes are š, ť, Š, Ž and ž; save it as CSV UTF-8</translation>
    </message>
    <message>
        <source>školní zkouška (shortTest, classExam) má 50 pozic</source>
        <translation>a classroom exam (shortTest, classExam) has 50 positions</translation>
    </message>
    <message>
        <source>krátký test (shortTest) má 150 pozic</source>
        <translation>a short test (shortTest) has 150 positions</translation>
    </message>
    <message>
        <source>plný test má 170 pozic</source>
        <translation>a full test has 170 positions</translation>
    </message>
    <message>
        <source>záznam %1 je prázdný</source>
        <translation>record %1 is empty</translation>
    </message>
    <message>
        <source>název by byl delší než %1 bajtů</source>
        <translation>its title would be longer than %1 bytes</translation>
    </message>
    <message>
        <source>formy testu by sahaly za konec souboru</source>
        <translation>its test forms would reach past the end of the file</translation>
    </message>
    <message>
        <source>řádek %1</source>
        <translation>row %1</translation>
    </message>
    <message>
        <source>řádek %1, sloupec %2</source>
        <translation>row %1, column %2</translation>
    </message>
    <message numerus="yes">
        <source>počet pozic je %n; %1</source>
        <translation>
            <numerusform>has %n position; %1</numerusform>
            <numerusform>has %n positions; %1</numerusform>
        </translation>
    </message>
    <message>
        <source>… a stejného druhu ještě %1×</source>
        <translation>… and %1 more of this kind</translation>
    </message>
    <message numerus="yes">
        <source>počet buněk je %n, záhlaví jich má %1</source>
        <translation>
            <numerusform>has %n cell; the header has %1</numerusform>
            <numerusform>has %n cells; the header has %1</numerusform>
        </translation>
    </message>
    <message>
        <source>na oblast %1 připadá podíl %3 % z %4 pozic, počet pozic %2; záznamů má v ní ale banka jen %5</source>
        <translation>area %1 needs %2 records for its share of %3 % of %4 positions; the bank has %5</translation>
    </message>
    <message numerus="yes">
        <source>oblast %1 (otázek: %n): s %2 pojmenuje zpráva o testu jen oblasti 1 až %3, oblast %1 v ní bude bez jména</source>
        <translation>
            <numerusform>area %1 (%n question): with %2 the test report names areas 1 to %3 only, and shows area %1 without a name</numerusform>
            <numerusform>area %1 (%n questions): with %2 the test report names areas 1 to %3 only, and shows area %1 without a name</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>oblast %1 (otázek: %n): s %2 ukáže zpráva o testu jen oblasti 1 až 6, oblast %1 v ní chybí</source>
        <translation>
            <numerusform>area %1 (%n question): with %2 the test report shows areas 1 to 6 only, and leaves area %1 out</numerusform>
            <numerusform>area %1 (%n questions): with %2 the test report shows areas 1 to 6 only, and leaves area %1 out</numerusform>
        </translation>
    </message>
    <message>
        <source>musí být seznam jmen příznaků</source>
        <translation>must be a list of flag names</translation>
    </message>
    <message>
        <source>musí být jedno z shortTest, domainAreas, phaseAreas, classExam</source>
        <translation>must be one of shortTest, domainAreas, phaseAreas, classExam</translation>
    </message>
    <message>
        <source>%1: „%2“, jazyk %3, %4, forem: %5</source>
        <translation>%1: &quot;%2&quot;, language %3, %4, %5 forms</translation>
    </message>
    <message>
        <source>  záznamů: %1 (prázdných %2), obrázků: %3, všechny nalezeny</source>
        <translation>  %1 records (%2 empty), %3 pictures, all found</translation>
    </message>
    <message>
        <source>  záznamů: %1 (prázdných %2), obrázků: %3, z toho chybí %4 (viz varování)</source>
        <translation>  %1 records (%2 empty), %3 pictures, %4 of them missing (see the warnings)</translation>
    </message>
    <message>
        <source>  forma %1: %2</source>
        <translation>  form %1: %2</translation>
    </message>
    <message>
        <source>balík %1 by přepsal soubor %2 (%3), ze kterého se staví; dejte balíku jiné jméno</source>
        <translation>the package %1 would overwrite %2 (%3), which the build reads; give the package another name</translation>
    </message>
    <message>
        <source>je sám balík; dejte bance jiné jméno</source>
        <translation>is the package itself; give the bank another name</translation>
    </message>
    <message>
        <source>je sama banka; dejte tabulce jiné jméno</source>
        <translation>is the bank itself; give the table another name</translation>
    </message>
    <message>
        <source>bity 0x%1 nemají jméno a vynechávají se; žádný program je nečte</source>
        <translation>bits 0x%1 have no name and are left out; no program reads them</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>%1: „%2“, forem: %3, záznamů: %4 (prázdných %5), zapsáno do %6</source>
        <translation>%1: &quot;%2&quot;, %3 forms, %4 records (%5 empty) written to %6</translation>
    </message>
    <message>
        <source>oblast %1: %2</source>
        <translation>area %1: %2</translation>
    </message>
    <message>
        <source>%1; správná odpověď na místě 1: %2, 2: %3, 3: %4, 4: %5</source>
        <translation>%1; correct answer in slot 1: %2, 2: %3, 3: %4, 4: %5</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>Vypíše tuto nápovědu.</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>otázka „%1“ (řádek %2)</source>
        <translation>question &quot;%1&quot; (line %2)</translation>
    </message>
    <message>
        <source>má %1 odpovědí; otázka v balíku jich má právě čtyři</source>
        <translation>has %1 answers; a question of a package has exactly four</translation>
    </message>
    <message>
        <source>správných odpovědí (fraction 100): %1, částečně bodovaných: %2; otázka v balíku má právě jednu správnou a ostatní za 0 bodů</source>
        <translation>correct answers (fraction 100): %1, partly scoring: %2; a question of a package has exactly one correct answer and the others score 0</translation>
    </message>
    <message>
        <source>otázka typu %1; do balíku jdou jen otázky s výběrem jedné ze čtyř odpovědí (multichoice)</source>
        <translation>a question of type %1; a package takes only questions with one of four answers to choose (multichoice)</translation>
    </message>
    <message>
        <source>kategorie „%1“ (řádek %2) neudává oblast: dejte do jejího jména číslo od 1 do 10, nebo ji přiřaďte volbou --area</source>
        <translation>category &quot;%1&quot; (line %2) gives no area: put a number from 1 to 10 in its name, or map it with --area</translation>
    </message>
    <message>
        <source>formátování se ztrácí, balík má jen prostý text (%1)</source>
        <translation>the formatting is lost, a package holds plain text only (%1)</translation>
    </message>
    <message>
        <source>banka nenese nastavení balíku; zadejte --title (a --language, --flags, --forms)</source>
        <translation>the bank carries no package settings; give --title (and --language, --flags, --forms)</translation>
    </message>
    <message>
        <source>obrázek „%1“ v bance nemá jméno souboru</source>
        <translation>the picture &quot;%1&quot; in the bank has no file name</translation>
    </message>
    <message>
        <source>obrázek %1 by přepsal banku; dejte balík do jiné složky</source>
        <translation>the picture %1 would replace the bank; put the package in another folder</translation>
    </message>
    <message>
        <source>není Moodle XML: kořenový prvek musí být quiz</source>
        <translation>not Moodle XML: the root element must be quiz</translation>
    </message>
    <message>
        <source>XML s definicí typu dokumentu (&lt;!DOCTYPE&gt;) se nečte; Moodle ji nepíše</source>
        <translation>XML with a document type definition (&lt;!DOCTYPE&gt;) is not read; Moodle writes none</translation>
    </message>
    <message>
        <source>prvky jsou vnořené hlouběji, než otázka potřebuje</source>
        <translation>the elements are nested deeper than a question needs</translation>
    </message>
    <message>
        <source>obrázek %1 není u balíku; XML ho jmenuje bez jeho souboru</source>
        <translation>the picture %1 is not beside the package; the XML names it without its file</translation>
    </message>
    <message>
        <source>Zapíše banku balíku PACKAGE do BANK.json, nebo jako Moodle XML do BANK.xml.</source>
        <translation>Writes the bank of PACKAGE to BANK.json, or as Moodle XML to BANK.xml.</translation>
    </message>
    <message>
        <source>Oblast otázek kategorie Moodlu či GIFTu, jejíž jméno číslo oblasti neobsahuje; lze zadat víckrát.</source>
        <translation>The area of the questions of a Moodle or GIFT category whose name holds no area number; may be given more than once.</translation>
    </message>
    <message>
        <source>KATEGORIE=N</source>
        <translation>CATEGORY=N</translation>
    </message>
    <message>
        <source>Moodle XML nese záznamy v sobě; --csv patří k bance JSON</source>
        <translation>Moodle XML holds the records itself; --csv belongs to a JSON bank</translation>
    </message>
    <message>
        <source>--area patří k bance Moodle XML nebo GIFT</source>
        <translation>--area belongs to a Moodle XML or GIFT bank</translation>
    </message>
    <message>
        <source>--area bere KATEGORIE=N, N od 1 do 10</source>
        <translation>--area takes CATEGORY=N, N from 1 to 10</translation>
    </message>
    <message>
        <source>Sestaví testový balík z banky otázek (JSON; tabulky CSV nebo souboru GIFT s nastavením v parametrech; Moodle XML), nebo s --extract PACKAGE BANK.json či BANK.xml zapíše banku hotového balíku.</source>
        <translation>Builds a test package from a question bank (JSON; a CSV table or a GIFT file with the settings given as options; Moodle XML), or with --extract PACKAGE BANK.json or BANK.xml writes the bank of an existing package.</translation>
    </message>
    <message>
        <source>Banka otázek: .json; .csv nebo .gift s --title; .xml (Moodle XML, s --title, když ji nezapsal mkpackage).</source>
        <translation>The question bank: .json; .csv or .gift with --title; .xml (Moodle XML, with --title unless mkpackage wrote it).</translation>
    </message>
    <message>
        <source>řádek souboru %1</source>
        <translation>line %1 of the file</translation>
    </message>
    <message>
        <source>soubor GIFT není v UTF-8; uložte ho v UTF-8</source>
        <translation>the GIFT file is not UTF-8; save it as UTF-8</translation>
    </message>
    <message>
        <source>uvedenou podobu zkoušky nelze spustit</source>
        <translation>the stated exam shape cannot be run</translation>
    </message>
    <message>
        <source>Zkouška po oddílech: otázky/minuty/oddílyxdélka/přestávka, případně /hranice v procentech (výchozí 68), např. 180/230/3x60/10.</source>
        <translation>An exam in sections: questions/minutes/sectionsxlength/break, with /threshold in percent if not 68, e.g. 180/230/3x60/10.</translation>
    </message>
    <message>
        <source>TVAR</source>
        <translation>SHAPE</translation>
    </message>
    <message>
        <source>--exam-shape %1: %2</source>
        <translation>--exam-shape %1: %2</translation>
    </message>
    <message>
        <source>--exam-shape patří k tabulce CSV, GIFT či Moodle XML; banka JSON má podobu zkoušky v poli examShape</source>
        <translation>--exam-shape belongs to a CSV table, GIFT or Moodle XML; a JSON bank states the exam shape in its examShape field</translation>
    </message>
    <message>
        <source>musí mít tvar OTÁZKY/MINUTY/ODDÍLYxDÉLKA/PŘESTÁVKA, případně s /HRANICE, např. 180/230/3x60/10</source>
        <translation>must read QUESTIONS/MINUTES/SECTIONSxLENGTH/BREAK, optionally with /THRESHOLD, e.g. 180/230/3x60/10</translation>
    </message>
    <message>
        <source>počet otázek musí být od 1 do %1</source>
        <translation>the number of questions must be 1 to %1</translation>
    </message>
    <message>
        <source>čas zkoušky musí být od 1 do %1 minut</source>
        <translation>the exam time must be 1 to %1 minutes</translation>
    </message>
    <message>
        <source>oddíly krát délka oddílu musí dát počet otázek</source>
        <translation>sections times section length must give the number of questions</translation>
    </message>
    <message>
        <source>přestávka smí trvat nejvýše %1 minut</source>
        <translation>a break may last at most %1 minutes</translation>
    </message>
    <message>
        <source>hranice splnění musí být procento od 1 do 100</source>
        <translation>the pass threshold must be a percentage from 1 to 100</translation>
    </message>
    <message>
        <source>zkouška po oddílech %1 (examShape), pozic: %2</source>
        <translation>an exam in sections %1 (examShape), positions: %2</translation>
    </message>
</context>
</TS>
