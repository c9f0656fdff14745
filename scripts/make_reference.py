#!/usr/bin/python3
"""Makes docs/reference.md, the list of every built-in function and command.

usage: make_reference.py [--check] REFERENCE_TABLES

REFERENCE_TABLES is the program tests/docs/reference_tables.cpp builds
(build/tests/reference_tables): it prints the rows of the built-in function
table and the tokens the compiler starts a statement with. The SET options
come from the compiler's SET tables (engine/compiler/set_statements.cpp and
set_value_statements.cpp), the error texts from resources/strings_en.cpp. What
each function and command does is written once in docs/reference/functions.txt
and docs/reference/commands.txt; a function or command the tables hold that
the descriptions lack, or a description of one they do not hold, or an
argument list that disagrees with the table's argument counts, is an error.

With --check the page is not written: the run fails when docs/reference.md
is not what it would write (the suite runs it so).
"""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PAGE = os.path.join(ROOT, "docs", "reference.md")
FUNCTIONS = os.path.join(ROOT, "docs", "reference", "functions.txt")
COMMANDS = os.path.join(ROOT, "docs", "reference", "commands.txt")


class Problem(Exception):
    pass


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return f.read()


def tables(tool):
    functions, statements = [], []
    out = subprocess.run([tool], check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        cells = line.split("\t")
        if cells[0] == "F":
            functions.append({"n": int(cells[1]), "name": cells[2], "synonyms": [s for s in cells[3].split(",") if s],
                              "short": cells[4], "min": int(cells[5]), "max": int(cells[6])})
        elif cells[0] == "S" and cells[3] == "1":
            statements.append(cells[2])
    return functions, statements


def error_texts():
    texts = {}
    for n, text in re.findall(r'\{(10\d\d\d),\s*u"((?:[^"\\]|\\.)*)"\}', read("resources/strings_en.cpp")):
        # The message up to what its argument completes ("Data type mismatch. Expecting").
        texts[int(n) - 10000] = text.replace('\\"', '"').split(". ")[0].rstrip(" .")
    return texts


def tokens():
    """Token name -> (text, attribute)."""
    rows = re.findall(r'TOKEN\((\w+),\s*u"((?:[^"\\]|\\.)*)",\s*0x([0-9A-Fa-f]+),', read("engine/compiler/token_list.h"))
    return {name: (text, int(attribute, 16)) for name, text, attribute in rows}


def set_options():
    """The SET keywords (full forms): those the compiler compiles and those it refuses with 201."""
    names = tokens()
    set_main = read("engine/compiler/set_statements.cpp")
    set_values = read("engine/compiler/set_value_statements.cpp")

    def block(text, start):
        at = text.index(start)
        return text[at:text.index("\n}", at)]

    known = re.findall(r"\{\s*(kTok\w+),", block(set_main, "kSwitchRows[] = {") + block(set_main, "kValueRows[] = {"))
    known += re.findall(r"case (kTok\w+):", block(set_main, "bool DispatchSetKeyword"))
    known += re.findall(r"case (kTok\w+):", block(set_values, "bool CompileSetValueKeyword"))
    refused = re.findall(r"kTok\w+", block(set_main, "kUnsupported[] = {") + block(set_main, "kUnsupportedSwitches[] = {"))

    def words(found):
        return sorted({names[t][0] for t in found if names[t][1] & 8})

    return words(known), sorted(set(words(refused)) - set(words(known)))


def argument_counts(signature):
    """(fewest, most) arguments of "NAME(a, b [, c [, d]])"; most is None for "..."."""
    inside = signature[signature.index("(") + 1:signature.rindex(")")]
    if not inside.strip():
        return 0, 0
    # The names outside every [ ] are required.
    depth, required = 0, ""
    for ch in inside:
        depth += ch == "["
        required += ch if depth == 0 else ","
        depth -= ch == "]"
    count = lambda text: len([p for p in re.split(r"[,\[\]]", text) if p.strip()])
    most = None if "..." in inside else count(inside)
    return count(required), most


def function_rows(functions, errors):
    described = {}
    for number, line in enumerate(read("docs/reference/functions.txt").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        cells = [c.strip() for c in line.split("|")]
        if len(cells) != 4:
            raise Problem(f"functions.txt:{number}: want SIGNATURE | RESULT | ERRORS | WHAT IT DOES")
        name = cells[0].split("(", 1)[0]
        if name in described:
            raise Problem(f"functions.txt:{number}: {name} is described twice")
        described[name] = (number, cells)
    rows = []
    table_names = {f["name"] for f in functions}
    for name in described:
        if name not in table_names:
            raise Problem(f"functions.txt:{described[name][0]}: {name} is no function of the function table")
    for f in sorted(functions, key=lambda f: f["name"]):
        if f["name"] not in described:
            raise Problem(f"functions.txt: {f['name']}() of the function table is not described")
        number, (signature, result, raised, what) = described[f["name"]]
        fewest, most = argument_counts(signature)
        if fewest != f["min"] or (most is not None and most != f["max"]):
            raise Problem(f"functions.txt:{number}: {signature} takes {fewest} to {most} arguments, "
                          f"the function table says {f['min']} to {f['max']}")
        listed = []
        for e in [e.strip() for e in raised.split(",") if e.strip() and e.strip() != "-"]:
            if not e.isdigit() or int(e) not in errors:
                raise Problem(f"functions.txt:{number}: {e} is no error number")
            listed.append(f"{e} {errors[int(e)]}")
        names = "`" + f["name"] + "`"
        other = ["`" + o + "`" for o in f["synonyms"]] + (["short `" + f["short"] + "`"] if f["short"] else [])
        if other:
            names += " (also " + ", ".join(other) + ")"
        rows.append(f"| {names} | `{cell(signature)}` | {result} | {'; '.join(listed) or '-'} | {cell(what)} |")
    return rows


def cell(text):
    return text.replace("|", "\\|")


def command_sections(statements, errors):
    blocks, current = [], None
    for number, line in enumerate(read("docs/reference/commands.txt").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("== "):
            current = {"keywords": [k.strip() for k in line[3:].split(",")], "forms": [], "line": number}
            blocks.append(current)
            continue
        cells = [c.strip() for c in line.rsplit(" | ", 1)]
        if current is None or len(cells) != 2:
            raise Problem(f"commands.txt:{number}: want FORM | WHAT IT DOES under a '== KEYWORD' line")
        current["forms"].append(cells)
    covered = {}
    for b in blocks:
        for k in b["keywords"]:
            if k in covered:
                raise Problem(f"commands.txt:{b['line']}: {k} has two sections")
            covered[k] = b
    for k in covered:
        if k not in statements:
            raise Problem(f"commands.txt:{covered[k]['line']}: {k} starts no statement the compiler knows")
    for s in statements:
        if s not in covered:
            raise Problem(f"commands.txt: the statement {s} is not described")
    known, refused = set_options()
    set_forms = " ".join(form for b in blocks if "SET" in b["keywords"] for form, _ in b["forms"])
    set_words = set(re.findall(r"[A-Z0-9_]+", set_forms))
    # A keyword that is also the start of a longer one (ALTER of ALTERNATE) is its short form.
    for option in known:
        if not any(w == option or (len(option) >= 4 and w.startswith(option)) for w in set_words):
            raise Problem(f"commands.txt: SET {option} is not described")
    lines = []
    for b in sorted(blocks, key=lambda b: b["keywords"][0].lstrip("?@")):
        lines.append("### " + ", ".join(b["keywords"]))
        lines.append("")
        lines.append("| form | what it does |")
        lines.append("|---|---|")
        for form, what in b["forms"]:
            # A bar inside a table cell is written \| (it shows as |).
            lines.append(f"| `{cell(form)}` | {cell(what)} |")
        if "SET" in b["keywords"] and refused:
            lines.append(f"| `SET {' / '.join(refused)} ...` | not supported: error 201 {errors[201]} |")
        lines.append("")
    return lines


def page(tool):
    functions, statements = tables(tool)
    errors = error_texts()
    out = [
        "# VORN reference",
        "",
        "<!-- Made by scripts/make_reference.py from the function table, the compiler's",
        "     statement and SET tables and the descriptions in docs/reference/; do not",
        "     edit this page, edit those and run the script. -->",
        "",
        "Every built-in function and every command of Qel, made from the system's own",
        "tables, so nothing is missing and nothing is listed that the system does not",
        "have. Functions of other languages of this kind that are not listed here are",
        "not there: a call of one looks for a program of that name and ends with",
        "error 7 (\"no function or program NAME() found\"). The [user guide](guide.md)",
        "shows the language at work.",
        "",
        f"## Functions ({len(functions)})",
        "",
        "Arguments in `[ ]` may be left out. A call with too few or too many",
        f"arguments is error 58 ({errors[58]}) or 59 ({errors[59]}) when the",
        "program is compiled; an argument of a kind the function does not take",
        f"is error 163 ({errors[163]}), which the errors column leaves out. Errors",
        f"158 ({errors[158]}) and 164 ({errors[164]}) are warnings unless an",
        "`ON ERROR` command is set: the message is printed, `TRY` does not see",
        "it, and the function answers a fallback (0, an empty text, a blank",
        "date). Result kinds: text, number, integer (a number without decimals),",
        "logical, date, date-time, time, object, any (the kind of an argument).",
        "",
        "| function | arguments | result | errors | what it does |",
        "|---|---|---|---|---|",
    ]
    out += function_rows(functions, errors)
    out += [
        "",
        f"## Commands ({len(statements)} first words)",
        "",
        "Keywords may be shortened to their first four letters or more; words in",
        "`[ ]` may be left out, `a | b` is one of them, `...` repeats. A scope is",
        "`ALL`, `NEXT n`, `RECORD n` or `REST`; `FOR condition` and `WHILE condition`",
        "choose records.",
        "",
    ]
    out += command_sections(statements, errors)
    return "\n".join(out).rstrip("\n") + "\n"


def main():
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    if len(args) != 1:
        print(__doc__)
        return 2
    try:
        text = page(args[0])
    except Problem as p:
        print(f"make_reference.py: {p}")
        return 1
    if check:
        with open(PAGE, encoding="utf-8") as f:
            if f.read() != text:
                print("docs/reference.md is out of date: run scripts/make_reference.py build/tests/reference_tables")
                return 1
        print("docs/reference.md is up to date")
        return 0
    with open(PAGE, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
