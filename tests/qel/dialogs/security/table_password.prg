* With .db tables the default type, PROTECT sets and removes the password
* of a .db table: two different texts are refused and the dialog stays,
* equal ones set the password (the header's password word is no longer 0).
* Opening the table then asks for the password: Cancel fails the open with
* the engine's error, a wrong password is asked again, the right one opens
* it. A table open in a work area is not changed (error 231); closed, its
* password is removed (the word is 0 again) and it opens without asking.
CREATE TABLE "parts.db" (name CHAR(10), qty NUMERIC(5,0))
INSERT INTO "parts.db" (name, qty) VALUES ("BOLT", 12)
SET DBTYPE TO CANTRIX
PROTECT
? "password word set", PasswordWord() <> REPLICATE(CHR(0), 4)
TRY
   USE parts.db
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
USE parts.db
? name, qty
PROTECT
USE
PROTECT
? "password word set", PasswordWord() <> REPLICATE(CHR(0), 4)
CLOSE DATABASES
USE parts.db
? name, qty
USE

FUNCTION PasswordWord()
   h = FOPEN("parts.db")
   FSEEK(h, 37)
   word = FREAD(h, 4)
   FCLOSE(h)
   RETURN word
