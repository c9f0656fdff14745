# The refused tables are byte for byte as they were.
for name in ("shifted", "doubled"):
    assert open(name + ".dbf", "rb").read() == open(name + ".orig", "rb").read(), name + ".dbf changed"
