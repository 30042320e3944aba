"""Tells ./test's progress without a line for each test: ctest's output comes on standard input.

  test_progress.py LISTED   LISTED is what `ctest -N` said of the same tests

It says each test program's count once all of its tests have ended, shows each failed test with its output as it
comes, and passes ctest's summary on.
"""

import re
import sys

LISTED = re.compile(r"^\s*Test\s+#\d+: ([^/\s]+)/")
ENDED = re.compile(r"^\s*\d+/\d+ Test\s+#\d+: ([^/\s]+)/(\S+) \.*\s*(\S.*?)\s+([0-9.]+) sec$")
STARTED = re.compile(r"^\s*Start\s+\d+: ")
SUMMARY = re.compile(r"^\d+% tests passed")


def main():
    with open(sys.argv[1], encoding="utf-8") as listed:
        totals = {}
        for line in listed:
            found = LISTED.match(line)
            if found:
                totals[found.group(1)] = totals.get(found.group(1), 0) + 1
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
            return
        if ended:
            folder, result = ended.group(1), ended.group(3)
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

if __name__ == "__main__":
    main()
