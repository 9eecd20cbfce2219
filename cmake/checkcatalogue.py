#!/usr/bin/env python3
"""Checks a program's English catalogue against its sources.

usage: checkcatalogue.py LUPDATE CATALOGUE SOURCE...

lupdate brings a copy of the catalogue up to date with the sources; the catalogue passes when
the copy holds the same texts, each with a finished translation that keeps the placeholders
(%1, %L2, %n) of its source.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

PLACEHOLDER = re.compile(r"%L?(\d+|n)")


def text_of(element):
    """The text of an element; lupdate writes characters that XML cannot hold as <byte/>."""
    if element is None:
        return ""
    text = element.text or ""
    for child in element:
        if child.tag == "byte":
            text += chr(int(child.get("value").lstrip("x"), 16))
        text += child.tail or ""
    return text


def messages(path):
    """(context, source, comment) -> the message element, for every message of a catalogue."""
    found = {}
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            key = (name, text_of(message.find("source")), text_of(message.find("comment")))
            found[key] = message
    return found


def translations(message):
    translation = message.find("translation")
    forms = translation.findall("numerusform")
    return [text_of(form) for form in forms] if forms else [text_of(translation)]


def placeholders(text):
    return sorted(set(PLACEHOLDER.findall(text)))


def problems(catalogue, refreshed):
    said = messages(catalogue)
    wanted = messages(refreshed)
    for key in wanted.keys() - said.keys():
        yield "not in the catalogue", key
    for key in said.keys() - wanted.keys():
        yield "no longer in the sources", key
    for key in said.keys() & wanted.keys():
        message = said[key]
        texts = translations(message)
        if message.find("translation").get("type") or not all(texts):
            yield "not translated", key
        elif any(placeholders(text) != placeholders(key[1]) for text in texts):
            yield "placeholders differ from the source's", key


def main(lupdate, catalogue, *sources):
    with tempfile.TemporaryDirectory() as work:
        refreshed = os.path.join(work, os.path.basename(catalogue))
        shutil.copyfile(catalogue, refreshed)
        subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none", *sources,
                        "-ts", refreshed], check=True, stdout=subprocess.DEVNULL)
        found = sorted(problems(catalogue, refreshed))
    for problem, (context, source, comment) in found:
        print(f"{problem}: [{context}] {source!r}" + (f" ({comment})" if comment else ""))
    if found:
        program = os.path.basename(catalogue).removesuffix("_en.ts")
        print(f"{len(found)} problem(s) in {catalogue}; `cmake --build build --target "
              f"{program}_lupdate` brings it up to date with the sources, then translate.")
        return 1
    print(f"{catalogue}: every text translated, placeholders kept")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
