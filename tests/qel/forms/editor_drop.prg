* Files dropped on an Editor: its onDrop hears the column and line where
* the file fell, "F" and the name; an answer of false stops the drop, a
* handler that answers nothing lets it go on and the file's text goes in
* at that place. Two files at once are refused (268), a picture becomes
* an image tag.
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 200)
e = NEW Editor(f)
e.move(10, 10, 200, 80)
e.value = "abc"
e.onDrop = {|nCol, nLine, cType, cName| Say(cType + " " + cName + STR(nCol, 3) + STR(nLine, 3)) AND .F.}
f.open()
TESTUI("move", e, 150, 20)
? TESTUI("dropfiles", e, "part.txt")
? e.value
e.onDrop = {; ? "asked"}
? TESTUI("dropfiles", e, "part.txt")
? e.value
TRY
   TESTUI("dropfiles", e, "part.txt", "other.txt")
CATCH (Exception x)
   ? x.code
ENDTRY
e.onDrop = NULL
TESTUI("move", e, 2, 2)
TESTUI("dropfiles", e, "dot.bmp")
? e.value
f.close()

FUNCTION Say(cWhat)
   ? cWhat
RETURN .T.
