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
        <source>Soubor nebyl nalezen</source>
        <comment>fileNotFound</comment>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Přístup odepřen</source>
        <comment>accessDenied</comment>
        <translation>Access denied</translation>
    </message>
    <message>
        <source>Čtení za koncem souboru</source>
        <comment>readPastEnd</comment>
        <translation>Read past end of file</translation>
    </message>
    <message>
        <source>Disk je plný</source>
        <comment>diskFull</comment>
        <translation>Disk Full</translation>
    </message>
    <message>
        <source>Soubor není otevřen</source>
        <comment>fileNotOpen</comment>
        <translation>File not open</translation>
    </message>
    <message>
        <source>Není to obyčejný soubor</source>
        <comment>notRegularFile</comment>
        <translation>Not a regular file</translation>
    </message>
</context>
</TS>
