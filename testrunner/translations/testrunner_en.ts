<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs">
<context>
    <name>test1</name>
    <message>
        <source>Soubor s obrázkem </source>
        <comment>text1</comment>
        <translation>The picture file </translation>
    </message>
    <message>
        <source> nebyl nalezen. Obrázek nelze zobrazit.</source>
        <comment>text2</comment>
        <translation> was not found. The picture cannot be shown.</translation>
    </message>
    <message>
        <source>Test vykonán dne: </source>
        <comment>text3</comment>
        <translation>Test taken on: </translation>
    </message>
    <message>
        <source>Poměry správných odpovědí - po oblastech</source>
        <comment>text4</comment>
        <translation>Share of correct answers - by area</translation>
    </message>
    <message>
        <source>Splnil jste kritéria testu</source>
        <comment>text5</comment>
        <translation>You have met the criteria of the test</translation>
    </message>
    <message>
        <source>Nesplnil jste kritéria testu</source>
        <comment>text6</comment>
        <translation>You have not met the criteria of the test</translation>
    </message>
    <message>
        <source>Závěrečný výsledek</source>
        <comment>text7</comment>
        <translation>Final result</translation>
    </message>
    <message>
        <source>% správných odpovědí</source>
        <comment>text8</comment>
        <translation>% correct answers</translation>
    </message>
    <message>
        <source>Spotřebováno </source>
        <comment>text9</comment>
        <translation>Time used </translation>
    </message>
    <message>
        <source> minut</source>
        <comment>text10</comment>
        <translation> minutes</translation>
    </message>
    <message>
        <source>V souboru TEST.DAT najdete podrobné výsledky testu Vašich znalostí.</source>
        <comment>text11</comment>
        <translation>The file TEST.DAT holds the detailed results of your knowledge test.</translation>
    </message>
    <message>
        <source>Správně. Stiskněte Další.</source>
        <comment>text12</comment>
        <translation>Correct. Press Next.</translation>
    </message>
    <message>
        <source>Otázka </source>
        <comment>text13</comment>
        <translation>Question </translation>
    </message>
    <message>
        <source>Kapitola </source>
        <comment>text15</comment>
        <translation>Chapter </translation>
    </message>
    <message>
        <source> Vítejte.<byte value="xd"/>
 Účelem tohoto programu je umožnit Vám ověřit si přípravu na zkoušku podle metodiky PMI. Stiskem tlačítka &quot;Pokračuj testem&quot; spustíte test, sestávající ze stejného počtu otázek, s jakým se setkáte u skutečné zkoušky. Vaše odpovědi si program zapamatuje a vyhodnotí, zároveň bude měřit čas, který spotřebujete.<byte value="xd"/>
 Po zodpovězení poslední otázky Vás bude program informovat o úspěšnostia o využitém čase. Pokud program neukončíte, máte možnost projít znovu jednotlivé otázky a program Vám vypíše Vámi zvolenou odpověď a případně správnou odpověď, pokud ta Vaše správná nebyla. Součástí je  informace / zdůvodnění, proč je či není ta která odpověď správná.<byte value="xd"/>
 Stiskem tlačítka &quot;Pokračuj výukou&quot; pracuje program v takovém režimu, že po zodpovězení otázky okamžitě ukáže správnost odpovědi, včetně vysvětlení. V tomto režimu se neměří celkový čas a nepočítá se správnost odpovědí.<byte value="xd"/>
 Program můžete kdykoliv ukončit. Vaše odpovědi nejsou nikam ukládány ani posílány, ukončením programu se definitivně ztrácí. Nebojte se tedy, že by Váš případný neúspěch mohl být jakkoliv zaznamenán.</source>
        <comment>text23</comment>
        <translation> Welcome.<byte value="xd"/>
 This program lets you check how well you are prepared for an exam that follows the PMI methodology. The button &quot;Continue with test&quot; starts a test with as many questions as the real exam. The program remembers and evaluates your answers and measures the time you take.<byte value="xd"/>
 After the last question the program tells you how successful you were and how much time you used. Unless you end the program, you can then go through the questions again: the program shows the answer you chose and, where yours was wrong, the correct one, together with the reasons why each answer is or is not correct.<byte value="xd"/>
 With the button &quot;Continue with learning&quot; the program shows right after each question whether your answer was correct, with an explanation. In this mode the total time is not measured and correct answers are not counted.<byte value="xd"/>
 You can end the program at any time. Your answers are neither stored nor sent anywhere; they are gone when the program ends. So there is no need to worry that a possible failure could be recorded anywhere.</translation>
    </message>
    <message>
        <source>Vaše:</source>
        <comment>text24</comment>
        <translation>Yours:</translation>
    </message>
    <message>
        <source>Správná:</source>
        <comment>text25</comment>
        <translation>Correct:</translation>
    </message>
    <message>
        <source>Další</source>
        <comment>text26</comment>
        <translation>Next</translation>
    </message>
    <message>
        <source>Vaše odpověď je správná</source>
        <comment>text27</comment>
        <translation>Your answer is correct</translation>
    </message>
    <message>
        <source>Prověrka znalostí</source>
        <comment>text28</comment>
        <translation>Knowledge check</translation>
    </message>
    <message>
        <source>Pokračuj testem</source>
        <comment>text29</comment>
        <translation>Continue with test</translation>
    </message>
    <message>
        <source>Ukonči program</source>
        <comment>text30</comment>
        <translation>End program</translation>
    </message>
    <message>
        <source>Pokračuj výukou</source>
        <comment>text32</comment>
        <translation>Continue with learning</translation>
    </message>
    <message>
        <source>Otázka 1:</source>
        <comment>text33</comment>
        <translation>Question 1:</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
<byte value="xd"/>
 Vítejte.<byte value="xd"/>
<byte value="xd"/>
Účelem tohoto programu je ověřit Vaše znalosti, a to v souladu s metodikou PMI. Stiskem tlačítka &quot;Pokračuj testem&quot; spustíte test, sestávající z 50 otázek. Vaše odpovědi si program zapamatuje a vyhodnotí, zároveň bude měřit čas, který spotřebujete.<byte value="xd"/>
<byte value="xd"/>
Po zodpovězení poslední otázky Vás bude program informovat o úspěšnosti a o využitém čase. Následně vygeneruje zakódovaný soubor RESULT.DAT, který pošlete mailem učiteli.</source>
        <comment>text34</comment>
        <translation><byte value="xd"/>
<byte value="xd"/>
<byte value="xd"/>
 Welcome.<byte value="xd"/>
<byte value="xd"/>
This program checks your knowledge in line with the PMI methodology. The button &quot;Continue with test&quot; starts a test of 50 questions. The program remembers and evaluates your answers and measures the time you take.<byte value="xd"/>
<byte value="xd"/>
After the last question the program tells you how successful you were and how much time you used. It then creates the encoded file RESULT.DAT, which you send to your teacher by e-mail.</translation>
    </message>
    <message>
        <source>Pro získání zápočtu pošlete prosím soubor s výsledkem RESULT.DAT učiteli</source>
        <comment>text35</comment>
        <translation>To get your credit, please send the result file RESULT.DAT to your teacher</translation>
    </message>
    <message>
        <source>Nebyl vybrán žádný testový balík, test nelze spustit.</source>
        <comment>noPackage</comment>
        <translation>No test package was chosen, so no test can start.</translation>
    </message>
    <message>
        <source>Testový balík neobsahuje žádný test, test nelze spustit.</source>
        <comment>noForms</comment>
        <translation>The test package holds no test, so no test can start.</translation>
    </message>
    <message>
        <source>Obrázek ze souboru %1 nelze přečíst.</source>
        <comment>unreadablePicture</comment>
        <translation>The picture in the file %1 cannot be read.</translation>
    </message>
    <message>
        <source>Vyberte testový balík</source>
        <comment>choosePackage</comment>
        <translation>Choose a test package</translation>
    </message>
    <message>
        <source>Testové balíky (*.dat *.pkg);;Všechny soubory (*)</source>
        <comment>packageFilter</comment>
        <translation>Test packages (*.dat *.pkg);;All files (*)</translation>
    </message>
    <message>
        <source>Testový balík %1 nebyl nalezen, test nelze spustit.</source>
        <comment>packageNotFound</comment>
        <translation>The test package %1 was not found, so no test can start.</translation>
    </message>
    <message>
        <source>Testový balík %1 nelze otevřít (%2), test nelze spustit.</source>
        <comment>packageNotOpened</comment>
        <translation>The test package %1 cannot be opened (%2), so no test can start.</translation>
    </message>
    <message>
        <source>Soubor %1 není testový balík, test nelze spustit.</source>
        <comment>notAPackage</comment>
        <translation>The file %1 is not a test package, so no test can start.</translation>
    </message>
    <message>
        <source>Balík %1 předepisuje nespustitelnou podobu zkoušky, test nelze spustit.</source>
        <comment>badExamShape</comment>
        <translation>The package %1 states an exam shape that cannot be run, so no test can start.</translation>
    </message>
    <message>
        <source>Testový balík je poškozen: otázku %1 (záznam %2) nelze přečíst (%3), test nelze spustit.</source>
        <comment>damagedPackage</comment>
        <translation>The test package is damaged: question %1 (record %2) cannot be read (%3), so no test can start.</translation>
    </message>
    <message>
        <source>Testový balík je poškozen: otázku %1 (záznam %2) nelze přečíst (%3). V testu nelze pokračovat.</source>
        <comment>runCannotGoOn</comment>
        <translation>The test package is damaged: question %1 (record %2) cannot be read (%3). The test cannot go on.</translation>
    </message>
    <message>
        <source>Soubor s obrázkem %1 není obyčejný soubor. Obrázek nelze zobrazit.</source>
        <comment>pictureNotAFile</comment>
        <translation>The picture file %1 is not a regular file. The picture cannot be shown.</translation>
    </message>
    <message>
        <source>Otázka %1 z %2</source>
        <comment>timeLinePosition</comment>
        <translation>Question %1 of %2</translation>
    </message>
    <message>
        <source>zbývá %1</source>
        <comment>timeLineLeft</comment>
        <translation>%1 left</translation>
    </message>
    <message>
        <source>limit překročen o %1</source>
        <comment>timeLineOver</comment>
        <translation>limit exceeded by %1</translation>
    </message>
    <message>
        <source>Alt+T</source>
        <comment>startTestKey</comment>
        <translation>Alt+T</translation>
    </message>
    <message>
        <source>Alt+V</source>
        <comment>startLearningKey</comment>
        <translation>Alt+L</translation>
    </message>
    <message>
        <source>Alt+U</source>
        <comment>endProgramKey</comment>
        <translation>Alt+E</translation>
    </message>
    <message>
        <source>Otázka</source>
        <comment>accessQuestion</comment>
        <translation>Question</translation>
    </message>
    <message>
        <source>Odpověď %1</source>
        <comment>accessAnswer</comment>
        <translation>Answer %1</translation>
    </message>
    <message>
        <source>Volba odpovědi</source>
        <comment>accessChoices</comment>
        <translation>Choice of answer</translation>
    </message>
    <message>
        <source>Správná odpověď</source>
        <comment>accessCorrectAnswer</comment>
        <translation>Correct answer</translation>
    </message>
    <message>
        <source>Zdůvodnění správné odpovědi</source>
        <comment>accessCorrectReason</comment>
        <translation>Why the correct answer is right</translation>
    </message>
    <message>
        <source>Vaše odpověď</source>
        <comment>accessYourAnswer</comment>
        <translation>Your answer</translation>
    </message>
    <message>
        <source>Zdůvodnění Vaší odpovědi</source>
        <comment>accessYourReason</comment>
        <translation>Why your answer is wrong</translation>
    </message>
    <message>
        <source>Vysvětlení</source>
        <comment>accessExplanation</comment>
        <translation>Explanation</translation>
    </message>
    <message>
        <source>Čas odpovědi</source>
        <comment>accessAnswerTime</comment>
        <translation>Time of the answer</translation>
    </message>
    <message>
        <source>Výsledek testu</source>
        <comment>accessResult</comment>
        <translation>Test result</translation>
    </message>
    <message>
        <source>Podíl správných odpovědí</source>
        <comment>accessShareCorrect</comment>
        <translation>Share of correct answers</translation>
    </message>
    <message>
        <source>Spotřebovaný čas</source>
        <comment>accessTimeUsed</comment>
        <translation>Time used</translation>
    </message>
    <message>
        <source>Poznámka</source>
        <comment>accessNote</comment>
        <translation>Note</translation>
    </message>
    <message>
        <source>Zpráva</source>
        <comment>accessMessage</comment>
        <translation>Message</translation>
    </message>
    <message>
        <source>Úvodní text</source>
        <comment>accessWelcome</comment>
        <translation>Welcome text</translation>
    </message>
    <message>
        <source>Obrázek k otázce</source>
        <comment>accessPicture</comment>
        <translation>Picture of the question</translation>
    </message>
    <message>
        <source>Průběh výsledků</source>
        <comment>progressButton</comment>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Alt+P</source>
        <comment>progressKey</comment>
        <translation>Alt+P</translation>
    </message>
    <message>
        <source>Soubor %1 zatím nevznikl: vznikne po prvním dokončeném testu.</source>
        <comment>progressNoFile</comment>
        <translation>There is no %1 yet: it is written when the first test is finished.</translation>
    </message>
    <message>
        <source>Soubor %1 neobsahuje žádnou zprávu o testu.</source>
        <comment>progressNoReports</comment>
        <translation>%1 holds no test report.</translation>
    </message>
    <message>
        <source>Zprávy o testech v souboru %1: %2</source>
        <comment>progressReports</comment>
        <translation>Test reports in %1: %2</translation>
    </message>
    <message>
        <source>Pokus</source>
        <comment>progressAttempt</comment>
        <translation>Attempt</translation>
    </message>
    <message>
        <source>Datum</source>
        <comment>progressDate</comment>
        <translation>Date</translation>
    </message>
    <message>
        <source>Průměr oblastí</source>
        <comment>progressAverage</comment>
        <translation>Average of the areas</translation>
    </message>
    <message>
        <source>Trend průměru</source>
        <comment>progressTrend</comment>
        <translation>Trend of the average</translation>
    </message>
    <message>
        <source>Trend průměru: %1 bodu na pokus</source>
        <comment>progressTrendLine</comment>
        <translation>Trend of the average: %1 points per attempt</translation>
    </message>
    <message>
        <source>Hranice úspěchu %1 %</source>
        <comment>progressPassLine</comment>
        <translation>Pass line %1 %</translation>
    </message>
    <message>
        <source>Nejslabší oblasti posledního pokusu (%1):</source>
        <comment>progressWeakest</comment>
        <translation>Weakest areas of the latest attempt (%1):</translation>
    </message>
    <message>
        <source>%1 bodů oproti předchozímu pokusu</source>
        <comment>progressChange</comment>
        <translation>%1 points since the attempt before</translation>
    </message>
    <message>
        <source>předchozí pokus ji neměl</source>
        <comment>progressNotBefore</comment>
        <translation>not in the attempt before</translation>
    </message>
    <message>
        <source>(bez názvu)</source>
        <comment>progressUnnamed</comment>
        <translation>(unnamed)</translation>
    </message>
    <message>
        <source>oblast %1</source>
        <comment>progressAreaNumber</comment>
        <translation>area %1</translation>
    </message>
    <message>
        <source>Nepřečtené řádky:</source>
        <comment>progressUnreadLines</comment>
        <translation>Lines not read:</translation>
    </message>
    <message>
        <source>řádek %1 nelze přečíst: %2</source>
        <comment>progressUnreadLine</comment>
        <translation>line %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>řádek %1: datum %2 nelze přečíst</source>
        <comment>progressUnreadDate</comment>
        <translation>line %1: the date %2 cannot be read</translation>
    </message>
    <message>
        <source>… a dalších %1</source>
        <comment>progressMoreUnread</comment>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>%1 – otázek: %2</source>
        <comment>practiceAreaQuestions</comment>
        <translation>%1 – questions: %2</translation>
    </message>
    <message>
        <source>Procvičovat lze po otevření testového balíku.</source>
        <comment>practiceNoPackage</comment>
        <translation>Practice needs an open test package.</translation>
    </message>
    <message>
        <source>Školní zkouška procvičování nenabízí.</source>
        <comment>practiceClassExam</comment>
        <translation>A classroom exam offers no practice.</translation>
    </message>
    <message>
        <source>Vybrané oblasti nemají v testovém balíku žádnou otázku.</source>
        <comment>practiceNoQuestions</comment>
        <translation>The chosen areas have no question in the test package.</translation>
    </message>
    <message>
        <source>Procvičování skončilo. Správně zodpovězené otázky po oblastech:</source>
        <comment>practiceSummary</comment>
        <translation>Practice finished. Questions answered right, by area:</translation>
    </message>
    <message>
        <source>%1: %2 z %3</source>
        <comment>practiceSummaryLine</comment>
        <translation>%1: %2 of %3</translation>
    </message>
    <message>
        <source>Procvičování se nepodařilo spustit.</source>
        <comment>practiceNotStarted</comment>
        <translation>The practice run could not be started.</translation>
    </message>
    <message>
        <source>Soubor s obrázkem %1 je složka. Obrázek nelze zobrazit.</source>
        <comment>pictureIsFolder</comment>
        <translation>The picture file %1 is a folder. The picture cannot be shown.</translation>
    </message>
    <message>
        <source>Testový balík %1 je složka, test nelze spustit.</source>
        <comment>packageIsFolder</comment>
        <translation>The test package %1 is a folder, so no test can start.</translation>
    </message>
    <message>
        <source>Testový balík nemá test číslo %1 (má testy 0 až %2), test nelze spustit.</source>
        <comment>noSuchForm</comment>
        <translation>The test package has no test form %1 (its forms are 0 to %2), so no test can start.</translation>
    </message>
    <message>
        <source>Texty testového balíku %1 nejsou čitelné: balík je připraven s jiným klíčem (--scramble-key), nebo je poškozen. Test nelze spustit.</source>
        <comment>garbledPackage</comment>
        <translation>The texts of the test package %1 cannot be read: the package was prepared with another key (--scramble-key), or it is damaged. No test can start.</translation>
    </message>
    <message>
        <source>Výsledek testu se nepodařilo uložit (%1). Vaše odpovědi jsou zatím jen v paměti programu: zkuste to znovu, nebo výsledek uložte jinam.</source>
        <comment>resultNotSaved</comment>
        <translation>The test result could not be saved (%1). Your answers are still only in the program’s memory: try again, or save the result elsewhere.</translation>
    </message>
    <message>
        <source>Zkusit znovu</source>
        <comment>resultRetry</comment>
        <translation>Try again</translation>
    </message>
    <message>
        <source>Uložit jinam…</source>
        <comment>resultSaveElsewhere</comment>
        <translation>Save elsewhere…</translation>
    </message>
    <message>
        <source>Vzdát se výsledku</source>
        <comment>resultGiveUp</comment>
        <translation>Give up the result</translation>
    </message>
    <message>
        <source>Opravdu se vzdát výsledku? Nový výsledek se nikam neuloží a učitel ho nedostane. Soubor RESULT.DAT, který případně zůstal, patří k dřívějšímu testu.</source>
        <comment>resultGiveUpWarning</comment>
        <translation>Do you really give up the result? The new result is saved nowhere and your teacher will not get it. A RESULT.DAT that may have remained belongs to an earlier test.</translation>
    </message>
    <message>
        <source>Zpět</source>
        <comment>resultBack</comment>
        <translation>Back</translation>
    </message>
    <message>
        <source>Uložit výsledek testu</source>
        <comment>resultSaveCaption</comment>
        <translation>Save the test result</translation>
    </message>
    <message>
        <source>Výsledek testu (*.DAT *.dat);;Všechny soubory (*)</source>
        <comment>resultFilter</comment>
        <translation>Test results (*.DAT *.dat);;All files (*)</translation>
    </message>
    <message>
        <source>Výsledek je uložen v souboru %1.</source>
        <comment>resultSavedAt</comment>
        <translation>The result is saved in the file %1.</translation>
    </message>
    <message>
        <source>Je to složka</source>
        <comment>isFolder</comment>
        <translation>It is a folder</translation>
    </message>
    <message>
        <source>Chybně. Správná odpověď: %1</source>
        <comment>accessWrongVerdict</comment>
        <translation>Wrong. The correct answer: %1</translation>
    </message>
    <message>
        <source>(bez názvu %1)</source>
        <comment>progressUnnamedNth</comment>
        <translation>(unnamed %1)</translation>
    </message>
    <message>
        <source>Fáze</source>
        <comment>progressPhase</comment>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Doména</source>
        <comment>progressDomain</comment>
        <translation>Domain</translation>
    </message>
    <message>
        <source>%1… (řádek má %2 bajtů)</source>
        <comment>progressLongLine</comment>
        <translation>%1… (the line has %2 bytes)</translation>
    </message>
    <message>
        <source>Zprávy o testech v souboru %1: %2; načteno posledních %3, starších %4 vynecháno.</source>
        <comment>progressReportsSkipped</comment>
        <translation>Test reports in %1: %2; the latest %3 read, %4 older ones left out.</translation>
    </message>
    <message>
        <source>Čtu soubor %1…</source>
        <comment>progressReading</comment>
        <translation>Reading %1…</translation>
    </message>
    <message>
        <source>Pokus (posledních %1 z %2, ostatní v tabulce)</source>
        <comment>progressRecentAttempts</comment>
        <translation>Attempt (the latest %1 of %2, the others in the table)</translation>
    </message>
    <message>
        <source>Procvičování zkoušky: test na čas nebo výuka z testového balíku.</source>
        <comment>commandDescription</comment>
        <translation>Exam-practice test runner: runs a timed test or a learning run from a test package.</translation>
    </message>
    <message>
        <source>Použije formu testu N z balíku (počítáno od 0) místo náhodně vybrané.</source>
        <comment>commandForm</comment>
        <translation>Use test form N of the package (counted from 0) instead of one chosen at random.</translation>
    </message>
    <message>
        <source>Bajtový klíč zakódovaných textů balíku (desítkově nebo 0x..).</source>
        <comment>commandScrambleKey</comment>
        <translation>Byte key of the package&apos;s scrambled texts (decimal or 0x..).</translation>
    </message>
    <message>
        <source>Procvičí oblasti OBLASTI balíku (čísla oblastí 1 až 10, např. 3,7): výuka nad jejich otázkami v náhodném pořadí, bez vyhodnocení.</source>
        <comment>commandPractice</comment>
        <translation>Practise the areas AREAS of the package (area numbers 1 to 10, e.g. 3,7): a learning run over their questions in random order, without evaluation.</translation>
    </message>
    <message>
        <source>OBLASTI</source>
        <comment>commandAreas</comment>
        <translation>AREAS</translation>
    </message>
    <message>
        <source>Nejvýše N otázek při procvičování (1 až 200, výchozí 30).</source>
        <comment>commandLimit</comment>
        <translation>At most N questions in a practice run (1 to 200, default 30).</translation>
    </message>
    <message>
        <source>Vypíše pokusy ze souboru TEST.DAT (nebo ze souboru zadaného místo BALÍKU) jako tabulku: procenta po oblastech, trend a nejslabší oblasti.</source>
        <comment>commandProgress</comment>
        <translation>Print the attempts of TEST.DAT (or the file given instead of PACKAGE) as a table: per-area percentages, the trend and the weakest areas.</translation>
    </message>
    <message>
        <source>BALÍK</source>
        <comment>commandPackage</comment>
        <translation>PACKAGE</translation>
    </message>
    <message>
        <source>Testový balík; když chybí, program se na něj zeptá.</source>
        <comment>commandPackageHelp</comment>
        <translation>The test package; asked for when left out.</translation>
    </message>
    <message>
        <source>Zkuste &apos;testrunner --help&apos;.</source>
        <comment>commandTryHelp</comment>
        <translation>Try &apos;testrunner --help&apos;.</translation>
    </message>
    <message>
        <source>--form přijímá číslo formy testu od 0 do 254</source>
        <comment>commandFormRange</comment>
        <translation>--form takes a test form number from 0 to 254</translation>
    </message>
    <message>
        <source>--scramble-key přijímá bajt, 0 až 255 nebo 0x00 až 0xFF</source>
        <comment>commandKeyRange</comment>
        <translation>--scramble-key takes a byte, 0 to 255 or 0x00 to 0xFF</translation>
    </message>
    <message>
        <source>--practice přijímá čísla oblastí od 1 do 10 oddělená čárkami, např. 3,7</source>
        <comment>commandPracticeAreas</comment>
        <translation>--practice takes area numbers from 1 to 10 separated by commas, e.g. 3,7</translation>
    </message>
    <message>
        <source>--limit přijímá počet otázek od 1 do %1</source>
        <comment>commandLimitRange</comment>
        <translation>--limit takes a number of questions from 1 to %1</translation>
    </message>
    <message>
        <source>--progress a --practice se navzájem vylučují</source>
        <comment>commandProgressOrPractice</comment>
        <translation>--progress and --practice exclude each other</translation>
    </message>
    <message>
        <source>Forma testu %1 neexistuje: balík má forem %2, číslovaných od 0.</source>
        <comment>noSuchFormBox</comment>
        <translation>Test form %1 does not exist: the package holds %2 form(s), numbered from 0.</translation>
    </message>
    <message>
        <source>Pokračovat v rozpracovaném testu — otázka %1 %2, uplynulo %3</source>
        <comment>attemptContinue</comment>
        <translation>Continue the unfinished test — question %1 %2, %3 used</translation>
    </message>
    <message>
        <source>Pokračovat v rozpracovaném testu — otázka %1 %2</source>
        <comment>attemptContinueUntimed</comment>
        <translation>Continue the unfinished test — question %1 %2</translation>
    </message>
    <message>
        <source>z %1</source>
        <comment>attemptOf</comment>
        <translation>of %1</translation>
    </message>
    <message>
        <source>ze %1</source>
        <comment>attemptOfZe</comment>
        <translation>of %1</translation>
    </message>
    <message>
        <source>Začít znovu</source>
        <comment>attemptStartAnew</comment>
        <translation>Start again</translation>
    </message>
    <message>
        <source>V rozpracovaném testu nelze pokračovat: %1</source>
        <comment>attemptCannotContinue</comment>
        <translation>The unfinished test cannot be continued: %1</translation>
    </message>
    <message>
        <source>na místě souboru %1 je složka nebo jiný objekt.</source>
        <comment>attemptNotAFile</comment>
        <translation>a folder or something else stands in place of the file %1.</translation>
    </message>
    <message>
        <source>%1 je odkaz a program odkazy nenásleduje.</source>
        <comment>attemptLink</comment>
        <translation>%1 is a link, and the program follows no links.</translation>
    </message>
    <message>
        <source>soubor %1 nelze přečíst.</source>
        <comment>attemptUnreadable</comment>
        <translation>the file %1 cannot be read.</translation>
    </message>
    <message>
        <source>soubor %1 uložila jiná verze programu.</source>
        <comment>attemptOtherVersion</comment>
        <translation>the file %1 was stored by another version of the program.</translation>
    </message>
    <message>
        <source>soubor %1 je poškozený.</source>
        <comment>attemptDamaged</comment>
        <translation>the file %1 is damaged.</translation>
    </message>
    <message>
        <source>patří k jinému balíčku testů (%1).</source>
        <comment>attemptOtherPackage</comment>
        <translation>it belongs to another test package (%1).</translation>
    </message>
    <message>
        <source>balíček testů se od té doby změnil.</source>
        <comment>attemptChangedPackage</comment>
        <translation>the test package has changed since.</translation>
    </message>
    <message>
        <source>patří k jiné variantě testu.</source>
        <comment>attemptOtherForm</comment>
        <translation>it belongs to another form of the test.</translation>
    </message>
    <message>
        <source>Průběh testu nelze ukládat (%1). Test pokračuje, ale kdyby program spadl, nebude v něm možné pokračovat.</source>
        <comment>attemptNotKept</comment>
        <translation>The progress of the test cannot be stored (%1). The test goes on, but if the program stopped, it could not be continued.</translation>
    </message>
    <message>
        <source>Rozpracovaný test nelze zahodit (%1).</source>
        <comment>attemptNotDiscarded</comment>
        <translation>The unfinished test cannot be discarded (%1).</translation>
    </message>
    <message>
        <source>čas zkoušky běží i mimo program</source>
        <comment>timeLineWallClock</comment>
        <translation>the exam&apos;s time runs also outside the program</translation>
    </message>
    <message>
        <source>počítá se jen čas v programu</source>
        <comment>timeLineProgramTime</comment>
        <translation>only the time in the program counts</translation>
    </message>
    <message>
        <source>Nepřečtené řádky celého souboru, také ve starších zprávách, které tabulka nevypisuje:</source>
        <comment>progressUnreadLinesWhole</comment>
        <translation>Lines not read in the whole file, also in the older reports the table does not list:</translation>
    </message>
    <message>
        <source>Označit k revizi</source>
        <comment>sectionMark</comment>
        <translation>Mark for review</translation>
    </message>
    <message>
        <source>Alt+O</source>
        <comment>sectionMarkKey</comment>
        <translation>Alt+O</translation>
    </message>
    <message>
        <source>Předchozí</source>
        <comment>sectionPrevious</comment>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Alt+Left</source>
        <comment>sectionPreviousKey</comment>
        <translation>Alt+Left</translation>
    </message>
    <message>
        <source>Přehled oddílu</source>
        <comment>sectionReview</comment>
        <translation>Section review</translation>
    </message>
    <message>
        <source>Alt+H</source>
        <comment>sectionReviewKey</comment>
        <translation>Alt+H</translation>
    </message>
    <message>
        <source>Ukončit oddíl</source>
        <comment>sectionEnd</comment>
        <translation>End section</translation>
    </message>
    <message>
        <source>Alt+K</source>
        <comment>sectionEndKey</comment>
        <translation>Alt+K</translation>
    </message>
    <message>
        <source>Zpět k otázce</source>
        <comment>sectionBack</comment>
        <translation>Back to the question</translation>
    </message>
    <message>
        <source>Alt+Z</source>
        <comment>sectionBackKey</comment>
        <translation>Alt+Z</translation>
    </message>
    <message>
        <source>Přehled oddílu %1 z %2 · nezodpovězeno: %3 · označeno k revizi: %4</source>
        <comment>sectionReviewTitle</comment>
        <translation>Review of section %1 of %2 · unanswered: %3 · marked for review: %4</translation>
    </message>
    <message>
        <source>Otázky oddílu</source>
        <comment>sectionReviewList</comment>
        <translation>Questions of the section</translation>
    </message>
    <message>
        <source>Otázka %1: %2</source>
        <comment>sectionReviewItem</comment>
        <translation>Question %1: %2</translation>
    </message>
    <message>
        <source>zodpovězena</source>
        <comment>sectionAnswered</comment>
        <translation>answered</translation>
    </message>
    <message>
        <source>nezodpovězena</source>
        <comment>sectionUnanswered</comment>
        <translation>unanswered</translation>
    </message>
    <message>
        <source>označena k revizi</source>
        <comment>sectionMarked</comment>
        <translation>marked for review</translation>
    </message>
    <message>
        <source>Ukončit oddíl %1 z %2? Po ukončení se k jeho otázkám nelze vrátit.

Nezodpovězené otázky (počítají se jako chybné): %3
Označené k revizi: %4</source>
        <comment>sectionEndConfirm</comment>
        <translation>End section %1 of %2? Once it is ended, its questions cannot be opened again.

Unanswered questions (they count as wrong): %3
Marked for review: %4</translation>
    </message>
    <message>
        <source>žádné</source>
        <comment>sectionNone</comment>
        <translation>none</translation>
    </message>
    <message>
        <source>Zpět do oddílu</source>
        <comment>sectionStay</comment>
        <translation>Back to the section</translation>
    </message>
    <message>
        <source>Čas oddílu %1 z %2 vypršel: oddíl je ukončen. Nezodpovězené otázky se počítají jako chybné.</source>
        <comment>sectionTimeOver</comment>
        <translation>The time of section %1 of %2 is over: the section is ended. Unanswered questions count as wrong.</translation>
    </message>
    <message>
        <source>Oddíl %1 z %2</source>
        <comment>timeLineSection</comment>
        <translation>Section %1 of %2</translation>
    </message>
    <message>
        <source>Přestávka — zbývá %1</source>
        <comment>breakLeft</comment>
        <translation>Break — %1 left</translation>
    </message>
    <message>
        <source>Pokračovat</source>
        <comment>breakContinue</comment>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Oddíl %1 z %2 je ukončen a jeho otázky už nelze otevřít. Čas zkoušky během přestávky neběží. Oddíl %3 začne po přestávce, nebo hned stiskem Pokračovat.</source>
        <comment>breakNote</comment>
        <translation>Section %1 of %2 is ended and its questions cannot be opened again. The exam's time does not run during the break. Section %3 starts after the break, or at once with Continue.</translation>
    </message>
    <message>
        <source>Bez odpovědi: počítá se jako chybná.</source>
        <comment>sectionNoAnswer</comment>
        <translation>No answer: it counts as wrong.</translation>
    </message>
</context>
<context>
    <name>testrunner::ProgressWindow</name>
    <message>
        <source>Průběh výsledků</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>&amp;Graf</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Graf procent po oblastech přes pokusy</source>
        <translation>Chart of the area percentages over the attempts</translation>
    </message>
    <message>
        <source>&amp;Tabulka</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>Procenta po oblastech v jednotlivých pokusech</source>
        <translation>Area percentages of each attempt</translation>
    </message>
    <message>
        <source>Procvičování oblastí</source>
        <translation>Practice of areas</translation>
    </message>
    <message>
        <source>Oblasti k procvičení</source>
        <translation>Areas to practise</translation>
    </message>
    <message>
        <source>&amp;Nejvýše otázek:</source>
        <translation>&amp;At most questions:</translation>
    </message>
    <message>
        <source>Nejvýše otázek</source>
        <translation>At most questions</translation>
    </message>
    <message>
        <source>&amp;Procvičit vybrané oblasti</source>
        <translation>&amp;Practise the chosen areas</translation>
    </message>
    <message>
        <source>Čtení souboru se zprávami</source>
        <translation>Reading the file of reports</translation>
    </message>
    <message>
        <source>Legenda grafu</source>
        <translation>Legend of the chart</translation>
    </message>
</context>
</TS>
