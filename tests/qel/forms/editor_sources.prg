* Editor sources: a file named after an abbreviation of "filename" of four
* letters or more (three letters are compiled as a reference), a variable,
* or the text the control holds itself. A file's text ends at a Ctrl-Z; a
* read-only file makes modify false and refuses value; a missing file
* shows an empty text that may be typed into, and is not made by showing
* it; a soft break before a line feed shows as character 141 up to the
* first soft break that no line feed follows.
PUBLIC f, e, cMemo
f = NEW Form()
e = NEW Editor(f)
? e.className, e.name, e.width, e.height, e.colorNormal, e.modify, e.wrap, e.scrollBar, "[" + e.text + "]"
e.dataLink = "  file    notes.txt "
? e.dataLink, e.modify, e.value == "one" + CHR(13) + CHR(10) + "two" + CHR(13) + CHR(10)
Attempt("e.dataLink = 'fil notes.txt'")
e.dataLink = "FILENAME ctrlz.txt"
? e.value
RUN chmod 444 ro.txt
e.dataLink = "filename ro.txt"
? e.value, e.modify
Attempt("e.value = 'changed'")
? e.value
e.dataLink = "filen new.txt"
? e.modify, LEN(e.value), FILE("new.txt")
* A file in a folder that is not there cannot be made: it is refused as missing.
Attempt("e.dataLink = 'filename nofolder/new.txt'")
e.dataLink = "filename"
? e.dataLink, "[" + e.value + "]"
cMemo = "from a variable"
e.dataLink = "cMemo"
? e.dataLink, e.value
e.value = "written back"
? cMemo
cMemo = "a" + CHR(236) + CHR(10) + "b" + CHR(236) + "c" + CHR(236) + CHR(10)
v = e.value
? LEN(v), ASC(SUBSTR(v, 2, 1)), ASC(SUBSTR(v, 5, 1)), ASC(SUBSTR(v, 7, 1))
Attempt("e.dataLink = 'nothingHere'")
nNumber = 12
Attempt("e.dataLink = 'nNumber'")
e.dataLink = ""
e.value = "own text"
? e.value, e.text
Attempt("x = NEW Editor()")

PROCEDURE Attempt(cCode)
   PRIVATE cRun
   cRun = cCode
   TRY
      &cRun
      ? cCode, "accepted"
   CATCH (Exception e)
      ? cCode, e.code, e.message
   ENDTRY
RETURN
