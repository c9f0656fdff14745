# The table's password is in none of the files the program wrote (the
# format keeps a word made from it); no backup of the table's family with
# the password set or removed is left behind.
import os, sys
sys.dont_write_bytecode = True  # nothing is written beside the tests
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from no_secrets import assert_no_secrets

assert_no_secrets(["Sesame", "Wr0ngPw"], {"answers.txt"})
assert not any(n.lower().startswith("backup of") for n in os.listdir(".")), os.listdir(".")
