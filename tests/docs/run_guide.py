#!/usr/bin/python3
"""Runs the examples of a guide page as a user would and compares their output.

usage: run_guide.py VORN PAGE.md WORK-FOLDER

A page marks what it runs with the info string of a fenced block:

  ```qel example NAME        a program: saved as NAME.prg and run with `vorn NAME.prg`
  ```sh example NAME         shell lines, run by /bin/sh with `vorn` on the PATH
  ```text file NAME.EXT      a file the next example finds in its folder
  ```output                  what the example before it writes to standard output

Examples run in a scratch folder of their own; `folder=F` after the name
puts several examples of a page in one folder, run in their order, so that a
later one works on the tables an earlier one made. The output block is
compared line by line, exactly (an example without one must write nothing).
"""
import os
import re
import shutil
import subprocess
import sys

FENCE = re.compile(r"^```(.*)$")


def blocks(text):
    """The fenced blocks of a page: (info string, body, line number)."""
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        m = FENCE.match(lines[i])
        if not m:
            i += 1
            continue
        info, start, body = m.group(1).strip(), i + 1, []
        i += 1
        while i < len(lines) and lines[i] != "```":
            body.append(lines[i])
            i += 1
        i += 1
        yield info, "\n".join(body) + "\n" if body else "", start


def examples(text):
    """Each example with the files it needs and its expected output."""
    pending_files, current = [], None
    for info, body, line in blocks(text):
        words = info.split()
        if len(words) >= 3 and words[1] == "file":
            pending_files.append((words[2], body))
        elif len(words) >= 3 and words[1] == "example":
            if current:
                yield current
            options = dict(w.split("=", 1) for w in words[3:] if "=" in w)
            current = {"kind": words[0], "name": words[2], "body": body, "line": line,
                       "files": pending_files, "folder": options.get("folder", words[2]), "output": ""}
            pending_files = []
        elif words[:1] == ["output"] and current:
            current["output"] = body
            yield current
            current = None
    if current:
        yield current


def run(vorn, example, folder):
    for name, body in example["files"]:
        with open(os.path.join(folder, name), "w", newline="") as f:
            f.write(body)
    env = dict(os.environ)
    env["PATH"] = os.path.dirname(vorn) + os.pathsep + env.get("PATH", "")
    env["XDG_CONFIG_HOME"] = os.path.join(folder, ".config")
    env["XDG_STATE_HOME"] = os.path.join(folder, ".state")
    env.pop("VORN_UI", None)
    if example["kind"] == "qel":
        program = example["name"] + ".prg"
        with open(os.path.join(folder, program), "w") as f:
            f.write(example["body"])
        command = [vorn, program]
    else:
        command = ["/bin/sh", "-c", example["body"]]
    done = subprocess.run(command, cwd=folder, env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    return done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace")


def main():
    vorn, page, work = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    with open(page, encoding="utf-8") as f:
        text = f.read()
    shutil.rmtree(work, ignore_errors=True)
    failures, count = 0, 0
    for example in examples(text):
        count += 1
        folder = os.path.join(work, example["folder"])
        os.makedirs(folder, exist_ok=True)
        actual, errors = run(vorn, example, folder)
        if actual != example["output"]:
            failures += 1
            print(f"{page}:{example['line']}: example {example['name']} differs")
            print("--- expected\n" + example["output"] + "--- actual\n" + actual + "--- stderr\n" + errors)
    if count == 0:
        print(f"{page}: no examples")
        return 1
    print(f"{page}: {count - failures} of {count} examples as shown")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
