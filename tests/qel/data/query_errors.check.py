# The damaged table the query refused is byte for byte as it was.
assert open("broken.dbf", "rb").read() == open("broken.orig", "rb").read(), "broken.dbf changed"
