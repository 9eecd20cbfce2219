#!/usr/bin/env python3
"""The catalogue check fails for each fault it is there to catch, and passes a sound catalogue.

usage: checkcatalogue_test.py CHECK LUPDATE
"""
import os
import subprocess
import sys
import tempfile

SOURCE = """#include <QCoreApplication>
const char* said[] = {QT_TRANSLATE_NOOP("t", "Soubor %1 chybí"), QT_TRANSLATE_NOOP("t", "Konec")};
"""

MESSAGE = """    <message>
        <source>{}</source>
        <translation{}>{}</translation>
    </message>
"""


def catalogue(*messages):
    body = "".join(MESSAGE.format(source, kind, text) for source, kind, text in messages)
    return ('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n'
            '<TS version="2.1" language="en" sourcelanguage="cs">\n<context>\n    <name>t</name>\n'
            + body + "</context>\n</TS>\n")


MISSING = ("Soubor %1 chybí", "", "File %1 missing")
END = ("Konec", "", "End")
CASES = [  # name, catalogue, expected exit code, expected words of the report
    ("sound", catalogue(MISSING, END), 0, "every text translated"),
    ("a text not in it", catalogue(MISSING), 1, "not in the catalogue: [t] 'Konec'"),
    ("a text no longer in the sources", catalogue(MISSING, END, ("Pryč", "", "Gone")), 1,
     "no longer in the sources: [t] 'Pryč'"),
    ("an unfinished translation", catalogue(MISSING, ("Konec", ' type="unfinished"', "End")), 1,
     "not translated: [t] 'Konec'"),
    ("an empty translation", catalogue(MISSING, ("Konec", "", "")), 1, "not translated"),
    ("a placeholder dropped", catalogue(("Soubor %1 chybí", "", "File missing"), END), 1,
     "placeholders differ"),
    ("a placeholder renumbered", catalogue(("Soubor %1 chybí", "", "File %2 missing"), END), 1,
     "placeholders differ"),
    ("a localized placeholder", catalogue(("Soubor %1 chybí", "", "File %L1 missing"), END), 0,
     "every text translated"),
]


def main(check, lupdate):
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "said.cpp")
        with open(source, "w", encoding="utf-8") as file:
            file.write(SOURCE)
        for name, text, code, words in CASES:
            ts = os.path.join(work, "said_en.ts")
            with open(ts, "w", encoding="utf-8") as file:
                file.write(text)
            run = subprocess.run([sys.executable, check, lupdate, ts, source],
                                 capture_output=True, text=True)
            if run.returncode != code or words not in run.stdout:
                failures += 1
                print(f"FAIL {name}: exit {run.returncode} (wanted {code}), output:\n{run.stdout}"
                      f"{run.stderr}")
    print(f"{len(CASES) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
