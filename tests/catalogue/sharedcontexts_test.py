#!/usr/bin/env python3
"""A text of the shared layers (its context in more than one catalogue: the application object's,
the file errors') is translated once: the same English in every program's catalogue.

usage: sharedcontexts_test.py CATALOGUE...
"""
import collections
import sys
import xml.etree.ElementTree as ElementTree

translations = collections.defaultdict(dict)  # (context, source, comment) -> catalogue -> text
programs = collections.defaultdict(set)  # context -> catalogues
for path in sys.argv[1:]:
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        programs[name].add(path)
        for message in context.iter("message"):
            key = (name, message.findtext("source"), message.findtext("comment"))
            translations[key][path] = message.findtext("translation")

faults = [f"{key[0]}: {key[1]!r} is {sorted(set(texts.values()))}"
          for key, texts in sorted(translations.items())
          if len(programs[key[0]]) > 1 and len(set(texts.values())) > 1]
shared = sorted(name for name, paths in programs.items() if len(paths) > 1)
print("\n".join(faults) or f"shared contexts alike: {', '.join(shared)}")
sys.exit(1 if faults or not shared else 0)
