* RESTORE IMAGE shows a picture file in a viewer form of its own, titled
* with the file's name; TIMEOUT closes it after that many seconds, and
* TIMEOUT 0 never; TYPE PCX gives a name without extension ".pcx"; a name
* holding a double quote is refused; FROM BINARY needs a binary field and
* shows its picture;
* TO PRINTER prints the viewer's page once (the check reads the file).
SET SAFETY OFF
RESTORE IMAGE FROM logo.bmp
? TESTUI("windows")
RESTORE IMAGE FROM pic TYPE PCX TIMEOUT 1
? TESTUI("windows")
done = TESTUI("advance", 1300)
? TESTUI("windows")
RESTORE IMAGE FROM logo.bmp TIMEOUT 0
done = TESTUI("advance", 300)
? TESTUI("windows")
SET PRINTER TO printed.pdf
RESTORE IMAGE FROM logo.bmp TO PRINTER
SET PRINTER TO
Attempt({; RESTORE IMAGE FROM ('a"b.bmp')})
CREATE TABLE named (name CHAR(10))
USE named
Attempt({; RESTORE IMAGE FROM BINARY name})
USE
* A binary field's picture: an Image bound to the field, titled with its
* qualified name; the picture's top left quarter is red.
CREATE TABLE pics (name CHAR(10), pic BLOB(10,2))
USE pics
APPEND BLANK
REPLACE BINARY pic FROM logo.bmp
RESTORE IMAGE FROM BINARY pic TIMEOUT 1
TESTUI("pump")
? TESTUI("windows"), TESTUI("pixel", "active", 5, 5)
done = TESTUI("advance", 1300)
? TESTUI("windows")
USE

PROCEDURE Attempt(block)
   TRY
      block()
      ? "ran"
   CATCH (Exception e)
      ? e.code, RIGHT(e.message, 7)
   ENDTRY
RETURN
