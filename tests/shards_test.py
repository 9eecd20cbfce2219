#!/usr/bin/env python3
"""Every case of a sharded test program runs: its CTest tests carry one shard count and each
index below it exactly once, as CTest will run them.
usage: shards_test.py CTEST BUILD_DIR"""
import collections
import json
import subprocess
import sys

listing = json.loads(subprocess.run([sys.argv[1], "--show-only=json-v1"], cwd=sys.argv[2],
                                    check=True, capture_output=True, text=True).stdout)
shards = collections.defaultdict(list)
for test in listing["tests"]:
    environment = dict(entry.split("=", 1) for prop in test.get("properties", [])
                       if prop["name"] == "ENVIRONMENT" for entry in prop["value"])
    if "GTEST_TOTAL_SHARDS" in environment:
        shards[test["command"][0]].append(
            (int(environment["GTEST_TOTAL_SHARDS"]), int(environment["GTEST_SHARD_INDEX"])))

faults = []
for program, registered in sorted(shards.items()):
    totals = {total for total, _ in registered}
    indices = sorted(index for _, index in registered)
    if len(totals) != 1 or indices != list(range(totals.pop())):
        faults.append(f"{program}: shards {sorted(registered)}")
print("\n".join(faults) or f"{len(shards)} programs, every shard once")
sys.exit(1 if faults or not shards else 0)
