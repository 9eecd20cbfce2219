#!/usr/bin/env python3
"""Decodes RESULT.DAT files as a teacher's script would, from the README's table alone, and
checks every field against what the files were made with.

usage: resultlayout_test.py MAKE_RESULT SCRAMBLE_KEY
"""
import os
import struct
import subprocess
import sys
import tempfile

POSITIONS = 50  # of the classroom exam the files are made for
RECORDED = 57


def decode(data, key):
    at = 0

    def text():
        nonlocal at
        (length,) = struct.unpack_from("<H", data, at)
        raw = data[at + 2:at + 2 + length]
        at += 2 + length
        # Each byte XORed with the key, then its two nibbles swapped.
        return bytes(((b ^ key) >> 4 | (b ^ key) << 4) & 0xFF for b in raw).decode("utf-8")

    result = {"file": text(), "title": text(), "date": text()}
    result["passed"] = data[at]
    at += 1
    result["minutes"] = text()
    (result["percent"],) = struct.unpack_from("<I", data, at)
    words = struct.unpack_from("<8I", data, at + 4)
    if at + 4 + 32 != len(data):
        raise ValueError("bytes after the last word")
    # Positions 0-24 in the even words at bit p, 25-56 in the odd ones at bit p - 25. Of each
    # pair: given answer low bit, given high bit, key low bit, key high bit.
    result["given"], result["key"] = [], []
    for p in range(RECORDED):
        odd, bit = (1, p - 25) if p >= 25 else (0, p)
        value = [words[2 * pair + odd] >> bit & 1 for pair in range(4)]
        result["given"].append(value[0] | value[1] << 1)
        result["key"].append(value[2] | value[3] << 1)
    result["unused"] = [words[w] >> 25 for w in (0, 2, 4, 6)]
    return result


def main():
    make_result, key = sys.argv[1], int(sys.argv[2], 0)
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        for right in (0, 27, 50):
            path = os.path.join(folder, "RESULT.DAT")
            subprocess.run([make_result, path, "--right", str(right), "--minutes", "12.5"],
                           check=True)
            with open(path, "rb") as f:
                got = decode(f.read(), key)
            # The maker's keys cycle 0 to 3; the first RIGHT positions give the key, the others
            # the key plus one.
            keys = [p % 4 for p in range(POSITIONS)] + [0] * (RECORDED - POSITIONS)
            given = [k if p < right else (k + 1) % 4 for p, k in enumerate(keys[:POSITIONS])]
            given += [0] * (RECORDED - POSITIONS)
            expected = {
                "file": "zkouska-cs.dat", "title": "Zkouška z řízení projektů",
                "date": "15.12.2026", "passed": 1 if right * 2 >= POSITIONS else 0,
                "minutes": "  12.500", "percent": right * 100 // POSITIONS,
                "given": given, "key": keys, "unused": [0, 0, 0, 0],
            }
            for field, value in expected.items():
                if got[field] != value:
                    print(f"FAIL {right} right, {field}: {got[field]!r}, wanted {value!r}")
                    failures += 1
    print(f"{failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
