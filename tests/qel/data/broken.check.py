# The damaged table is byte for byte as it was.
assert open("broken.dbf", "rb").read() == open("broken.orig", "rb").read(), "broken.dbf changed"
assert open("people.dbf", "rb").read() == open("people.orig", "rb").read(), "the target of APPEND FROM changed"
