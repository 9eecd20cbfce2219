#!/usr/bin/env python3
"""The yardstick of vysledky's import: a plain script that walks a folder for *.dat result files,
decodes each and inserts the same rows as vysledky into a fresh SQLite gradebook, all in one
transaction, with the gradebook's keys: the student and the digest unique together, and a 64-bit
number of the answers' text indexed (a hash of the library's own in place of vysledky's FNV-1a,
which would cost pure Python more than the whole rest). No checks, no warnings, no report: the
least an importer has to do.

usage: vysledky_reference.py FOLDER GRADEBOOK [KEY]"""
import datetime
import hashlib
import os
import sqlite3
import struct
import sys

SCHEMA = """CREATE TABLE results (id INTEGER PRIMARY KEY AUTOINCREMENT, digest BLOB NOT NULL,
    student TEXT NOT NULL, source TEXT NOT NULL, package_file TEXT NOT NULL, title TEXT NOT NULL,
    date_text TEXT NOT NULL, passed INTEGER NOT NULL, minutes TEXT NOT NULL,
    percent BIGINT NOT NULL, answer_masks TEXT NOT NULL, question_count INTEGER NOT NULL,
    threshold INTEGER NOT NULL, time_limit INTEGER NOT NULL, rule_from_package INTEGER NOT NULL,
    scramble_key INTEGER NOT NULL, content BLOB NOT NULL, imported_at TEXT NOT NULL,
    answers_key INTEGER NOT NULL DEFAULT 0, UNIQUE (student, digest))"""


def decode(data, key):
    table = bytes(((b ^ key) << 4 | (b ^ key) >> 4) & 0xFF for b in range(256))
    at = 0
    texts = []
    for field in range(5):
        if field == 3:
            passed = data[at]
            at += 1
            continue
        (length,) = struct.unpack_from("<H", data, at)
        texts.append(data[at + 2 : at + 2 + length].translate(table).decode("utf-8", "replace"))
        at += 2 + length
    words = struct.unpack_from("<9I", data, at)
    return texts, passed, words[0], words[1:]


def main():
    folder, gradebook = sys.argv[1], sys.argv[2]
    key = int(sys.argv[3], 0) if len(sys.argv) > 3 else 0x5A
    database = sqlite3.connect(gradebook)
    database.execute("PRAGMA journal_mode=WAL")
    database.execute(SCHEMA)
    database.execute("CREATE INDEX results_answers_key ON results (answers_key)")
    now = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")
    rows = []
    for top, folders, files in os.walk(folder):
        folders.sort()
        for name in sorted(files):
            if not name.lower().endswith(".dat") or name.lower() == "test.dat":
                continue
            path = os.path.join(top, name)
            with open(path, "rb") as file:
                data = file.read()
            (package, title, date, minutes), passed, percent, masks = decode(data, key)
            student = os.path.splitext(name)[0]
            answers = " ".join(format(w, "x") for w in masks)
            answers_key = int.from_bytes(hashlib.blake2b(answers.encode(), digest_size=8).digest(),
                                         "little", signed=True)
            rows.append((hashlib.sha256(data).digest(), student, path, package, title, date,
                         passed, minutes, percent, answers, 50, 50, 60, 0, key, data, now,
                         answers_key))
    with database:
        database.executemany("INSERT INTO results (digest, student, source, package_file, title, "
                             "date_text, passed, minutes, percent, answer_masks, question_count, "
                             "threshold, time_limit, rule_from_package, scramble_key, content, "
                             "imported_at, answers_key) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                             "ON CONFLICT (student, digest) DO NOTHING",
                             rows)
    database.close()
    print(f"{len(rows)} rows")


main()
