# The refused open changed nothing: the table has its bytes of before.
assert open("people.dbf", "rb").read() == open("people.orig", "rb").read()
