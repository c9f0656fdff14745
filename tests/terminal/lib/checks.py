"""The failures of a terminal test: check notes a failed expectation with
its detail, finish prints them and ends the test with status 1 when there
were any."""
import sys

failures = []


def check(name, ok, detail=""):
    if not ok:
        failures.append(f"{name}: {detail}")


def finish():
    if failures:
        print("\n".join(failures))
        sys.exit(1)
