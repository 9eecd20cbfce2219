#!/usr/bin/env python3
"""The texts of the shared layers (the file errors, the application object's) are translated once,
in the shared catalogue, and every program's compiled catalogue holds them as that one says.

usage: sharedcontexts_test.py LCONVERT SHARED_CATALOGUE COMPILED_CATALOGUE...
"""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree


def translations(path):
    """(context, source, comment) -> translation, for every message of a catalogue."""
    found = {}
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            key = (name, message.findtext("source"), message.findtext("comment") or "")
            found[key] = message.findtext("translation")
    return found


def main(lconvert, shared, *compiled):
    wanted = translations(shared)
    faults = []
    with tempfile.TemporaryDirectory() as work:
        for path in compiled:
            readable = os.path.join(work, os.path.basename(path) + ".ts")
            subprocess.run([lconvert, "-i", path, "-o", readable], check=True)
            held = translations(readable)
            faults += [f"{os.path.basename(path)}: [{key[0]}] {key[1]!r} is {held.get(key)!r}, "
                       f"not {text!r}" for key, text in sorted(wanted.items())
                       if held.get(key) != text]
    print("\n".join(faults) or f"{len(wanted)} shared texts in {len(compiled)} catalogues")
    return 1 if faults or not wanted or not compiled else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
