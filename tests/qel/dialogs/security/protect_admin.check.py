# No password the answers typed is in any file the program wrote (the users
# file, the settings, the run's output).
import os, sys
sys.dont_write_bytecode = True  # nothing is written beside the tests
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from no_secrets import assert_no_secrets

assert_no_secrets(["Admin7", "Other7", "Annpw9", "Other9", "Bad7", "Bad8", "Bad9"], {"answers.txt"})
