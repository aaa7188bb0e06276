#!/usr/bin/env python3
"""Counts the test cases of the last `meson test` run and prints the closing
line "N passed, N failed[, N skipped]". A GoogleTest program counts each of
its cases; every other test counts once. Exits 1 when anything failed. The
messages of each failed case come again just before that line, so that the
end of a long log says why."""

import json
import pathlib
import sys

build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build")
results = build / "tests" / "results"
passed = failed = skipped = 0
why = []

log = build / "meson-logs" / "testlog.json"
for line in log.read_text().splitlines():
    entry = json.loads(line)
    # Meson names a test "project / name" once any test has a suite of its own.
    name, outcome = entry["name"].split(" / ")[-1], entry["result"]
    cases = results / f"{name}.json"
    if cases.exists():
        report = json.loads(cases.read_text())
        counted_failures = 0
        for suite in report.get("testsuites", []):
            for case in suite.get("testsuite", []):
                if case.get("failures"):
                    failed += 1
                    counted_failures += 1
                    why.append(f"FAILED {suite.get('name')}.{case.get('name')} ({name}):")
                    why.extend("  " + f.get("failure", "").strip().replace("\n", "\n  ") for f in case["failures"])
                elif case.get("result") == "SKIPPED":
                    skipped += 1
                else:
                    passed += 1
        # A program that crashed or timed out after writing its report.
        if outcome not in ("OK", "SKIP") and counted_failures == 0:
            failed += 1
    elif outcome == "OK":
        passed += 1
    elif outcome == "SKIP":
        skipped += 1
    else:
        failed += 1

for message in why:
    print(message)
line = f"{passed} passed, {failed} failed"
if skipped:
    line += f", {skipped} skipped"
print(line)
sys.exit(1 if failed or passed == 0 else 0)
