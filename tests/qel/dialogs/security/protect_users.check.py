# No password the answers typed is in any file the programs wrote (the users
# file, the settings, the table, the logs of the runs that logged on), in
# either case, narrow or as UTF-16; the users file holds verifiers only. The
# protected table holds no record text in the clear and outside readers get
# no names from it.
import os, sys
import dbfread
sys.dont_write_bytecode = True  # nothing is written beside the tests
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from no_secrets import assert_no_secrets

assert_no_secrets(["Secret1", "annpw", "bobpw", "cidpw", "Wr0ngPw", "Guess1", "Guess2", "Guess3"],
                  {"answers.txt", "logon.txt", "refused.txt", "asked.txt", "rights.txt"})
data = open("people.dbf", "rb").read()
assert data[15] == 1, data[15]
start = data[8] | (data[9] << 8)
for plain in (b"OSLO", b"ROME", b"first", b"second", b"PARIS", b"changed"):
    assert plain not in data[start:], plain
try:
    names = [r["NAME"] for r in dbfread.DBF("people.dbf")]
except Exception:
    names = []
assert not any(n in ("ANN", "BOB") for n in names), names
