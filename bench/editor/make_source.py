#!/usr/bin/env python3
"""Writes the editor benchmarks' source file: 100,000 lines of Qel with 2,000
classes, 10,000 methods, comments, strings and numbers, about 28 characters a
line (about 2.8 MB, CR LF line ends). Deterministic: the same file every run.
Usage: make_source.py OUTPUT"""
import sys

def lines():
    n = 0
    for c in range(2000):
        yield f"DEFINE CLASS Cls{c:04d} AS Custom"
        for m in range(5):
            yield f"  PROCEDURE Method{m}_{c:04d}"
            yield f"    * comment line for {m:02d}"
            body = (100000 // 2000 - 2) // 5 - 2
            for b in range(body):
                n += 1
                yield f"    x{b:02d} = \"str{n % 997:03d}\" + {n % 9973}"
            yield "  ENDPROC"
        yield "ENDDEFINE"

with open(sys.argv[1], "wb") as out:
    count = 0
    for text in lines():
        if count == 100000:
            break
        out.write(text.encode("ascii") + b"\r\n")
        count += 1
    while count < 100000:
        out.write(b"* padding line to the full count\r\n")
        count += 1
