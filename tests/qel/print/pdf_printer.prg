* The default printer lays console output out on PDF pages: a file named
* *.pdf is its document, EJECT starts the next page, and a document without a
* file goes to the spool folder under its title.
SET SAFETY OFF
SET PRINTER TO out.pdf
* The page's lines in the printer's font: 3150 dots by a 58-dot line.
? _PLENGTH
SET PRINTER ON
SET CONSOLE OFF
? "Hello"
EJECT
? "Page two"
SET CONSOLE ON
SET PRINTER OFF
CLOSE PRINTER
? FILE("out.pdf")
SET PRINTER ON
SET CONSOLE OFF
? "plain"
?? " bold" STYLE "B"
SET CONSOLE ON
SET PRINTER OFF
CLOSE PRINTER
* Items laid out on the page: the screen prints what the printer consumed,
* aligned in its field as in character cells.
SET PRINTER TO items.pdf
SET PRINTER ON
? "one two three" FUNCTION "V8"
? "ab;cd" FUNCTION ";V10"
? "right" FUNCTION "JV12"
?? "|"
SET PRINTER OFF
CLOSE PRINTER
* A TO PRINTER clause on a printer that prints into a file keeps one
* document over the commands: CLOSE PRINTER finishes it with both listings.
CREATE TABLE t (name CHAR(6))
USE t
APPEND BLANK
REPLACE name WITH "first"
SET PRINTER TO list.pdf
LIST name OFF TO PRINTER
GO TOP
REPLACE name WITH "second"
LIST name OFF TO PRINTER
CLOSE PRINTER
USE
ERASE t.dbf
* The PDF printer takes no printer codes: they print nothing, and the rest
* of the page prints.
SET PRINTER TO raw.pdf
SET PRINTER ON
SET CONSOLE OFF
? "before"
??? "{27}E"
?? " after"
SET CONSOLE ON
SET PRINTER OFF
? PRINTSTATUS()
CLOSE PRINTER
? "done"
