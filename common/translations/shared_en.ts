<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs">
<context>
    <name>Application</name>
    <message>
        <source>Vnitřní chyba, program bude ukončen: %1</source>
        <translation>Internal error, the program will end: %1</translation>
    </message>
    <message>
        <source>neznámá chyba</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>%1: okno se nemůže otevřít (je k dispozici obrazovka?)</source>
        <translation>%1: the window cannot open (is there a display?)</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>Soubor nebyl nalezen</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Část cesty není složka</source>
        <translation>A part of the path is not a folder</translation>
    </message>
    <message>
        <source>Přístup odepřen</source>
        <translation>Access denied</translation>
    </message>
    <message>
        <source>Disk je jen pro čtení</source>
        <translation>The disk is read-only</translation>
    </message>
    <message>
        <source>Disk je plný</source>
        <translation>Disk Full</translation>
    </message>
    <message>
        <source>Cesta je delší, než systém dovoluje</source>
        <translation>The path is longer than the system allows</translation>
    </message>
    <message>
        <source>Příliš mnoho otevřených souborů</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>Příliš mnoho symbolických odkazů</source>
        <translation>Too many symbolic links</translation>
    </message>
    <message>
        <source>Chyba čtení z disku</source>
        <translation>The disk cannot be read</translation>
    </message>
    <message>
        <source>Čtení za koncem souboru</source>
        <translation>Read past end of file</translation>
    </message>
    <message>
        <source>Soubor není otevřen</source>
        <translation>File not open</translation>
    </message>
    <message>
        <source>Není to obyčejný soubor</source>
        <translation>Not a regular file</translation>
    </message>
</context>
</TS>
