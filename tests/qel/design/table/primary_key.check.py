# The save whose key dialog was cancelled left the table's bytes as they
# were; the save with a key wrote the table again.
before = open("before.db", "rb").read()
assert open("cancelled.db", "rb").read() == before
assert open("pk.db", "rb").read() != before
