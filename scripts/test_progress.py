"""Tells ./test's progress without a line for each test: ctest's output comes on standard input.

  test_progress.py LISTED   LISTED is what `ctest --show-only=json-v1` said of the same tests

It says each test program's count once all of its tests have ended, shows each failed test with its output as it
comes, passes ctest's summary on, and ends with the slowest tests, each with its time-out.
"""

import json
import re
import sys

SLOWEST = 10
ENDED = re.compile(r"^\s*\d+/\d+ Test\s+#\d+: ([^/\s]+)/(\S+) \.*\s*(\S.*?)\s+([0-9.]+) sec$")
STARTED = re.compile(r"^\s*Start\s+\d+: ")
SUMMARY = re.compile(r"^\d+% tests passed")


def main():
    with open(sys.argv[1], encoding="utf-8") as listed:
        tests = json.load(listed)["tests"]
    totals = {}
    timeouts = {}
    for test in tests:
        folder = test["name"].split("/", 1)[0]
        totals[folder] = totals.get(folder, 0) + 1
        for prop in test.get("properties", []):
            if prop["name"] == "TIMEOUT":
                timeouts[test["name"]] = prop["value"]
    times = []
    count = sum(totals.values())
    print(f"Running {count} tests of {len(totals)} programs.", flush=True)
    passed = {folder: 0 for folder in totals}
    failed = {folder: 0 for folder in totals}
    showing = False
    # A program's count waits for the output of its last failed test.
    pending = None
    for line in sys.stdin:
        line = line.rstrip("\n")
        ended = ENDED.match(line)
        if ended or STARTED.match(line) or SUMMARY.match(line):
            showing = False
            if pending:
                print(pending, flush=True)
                pending = None
        if SUMMARY.match(line):
            print(line)
            print(sys.stdin.read(), end="", flush=True)
            print_slowest(times, timeouts)
            return
        if ended:
            folder, result = ended.group(1), ended.group(3)
            times.append((float(ended.group(4)), f"{folder}/{ended.group(2)}"))
            showing = result != "Passed"
            if showing:
                failed[folder] = failed.get(folder, 0) + 1
                print(line.strip(), flush=True)
            else:
                passed[folder] = passed.get(folder, 0) + 1
            if passed[folder] + failed[folder] == totals.get(folder):
                tail = f", {failed[folder]} failed" if failed[folder] else ""
                pending = f"{folder}_tests: {passed[folder]} passed{tail}"
        elif showing:
            print(line, flush=True)
    if pending:
        print(pending, flush=True)
    print_slowest(times, timeouts)


def print_slowest(times, timeouts):
    """The slowest tests, longest first, each with its time-out where it has one of its own."""
    if not times:
        return
    print(f"The {min(SLOWEST, len(times))} slowest tests (seconds, and their time-outs):")
    for seconds, name in sorted(times, reverse=True)[:SLOWEST]:
        timeout = timeouts.get(name)
        limit = f"{timeout:8.0f}" if timeout else "       -"
        print(f"  {seconds:8.1f} {limit}  {name}", flush=True)


if __name__ == "__main__":
    main()
