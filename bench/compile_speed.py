#!/usr/bin/python3
"""Compile speed: generates a 20,000-line program (expressions, IF/FOR, calls)
in a temporary folder, compiles it from source to its compiled file with
COMPILE through the terminal front end, and prints lines per second.

usage: bench/compile_speed.py path/to/vorn [lines]
"""
import os
import subprocess
import sys
import tempfile
import time


def program(lines):
    out = []
    i = 0
    while len(out) < lines - 8:
        out += [
            f"x = {i % 100} * 3 + y",
            f"IF x > {i % 100}",
            "  y = Helper(y, 2)",
            "ELSE",
            "  y = y - 1",
            "ENDIF",
            f"FOR k = 1 TO {i % 9 + 1}",
            "  t = t + k",
            "ENDFOR",
        ]
        i += 1
    out += ["RETURN", "", "FUNCTION Helper", "PARAMETERS a, b", "RETURN a + b", ""]
    return "\n".join(out[:lines]) + "\n"


def main():
    vorn = os.path.abspath(sys.argv[1])
    lines = int(sys.argv[2]) if len(sys.argv) > 2 else 20000
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "big.prg"), "w") as f:
            f.write(program(lines))
        with open(os.path.join(folder, "main.prg"), "w") as f:
            f.write("COMPILE big\n")
        best = None
        for _ in range(3):
            start = time.perf_counter()
            r = subprocess.run([vorn, "main.prg"], cwd=folder, capture_output=True, text=True)
            elapsed = time.perf_counter() - start
            if r.returncode != 0 or r.stderr or not os.path.exists(os.path.join(folder, "big.pro")):
                sys.exit(f"compile failed:\n{r.stderr}")
            best = elapsed if best is None else min(best, elapsed)
        print(f"{lines} lines in {best:.3f} s: {lines / best:,.0f} lines per second")


if __name__ == "__main__":
    main()
