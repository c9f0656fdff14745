* A table whose header size or record size disagrees with its fields is
* refused at USE, shared or exclusive, with the engine's message naming the
* file, so that no PACK can write the misread records back; the file keeps
* its bytes (the check compares them), and with the header put right every
* record is there.
SET SAFETY OFF
CREATE TABLE t (name CHAR(12), age NUMERIC(5,0))
USE t
FOR i = 1 TO 100
   APPEND BLANK
   REPLACE name WITH "N" + LTRIM(STR(i)), age WITH i
NEXT
USE
* header size 97 -> 113; record size 18 -> 36
DO Refused WITH "shifted", 8, CHR(113), CHR(97)
DO Refused WITH "doubled", 10, CHR(36), CHR(18)

PROCEDURE Refused(leaf, at, bad, good)
   COPY FILE t.dbf TO (leaf + ".dbf")
   DO Poke WITH leaf + ".dbf", at, bad
   COPY FILE (leaf + ".dbf") TO (leaf + ".orig")
   TRY
      USE (leaf)
   CATCH (Exception e)
      ? leaf, e.code, "Corrupt table header" $ e.message, leaf + ".dbf" $ LOWER(e.message)
   ENDTRY
   TRY
      USE (leaf) EXCLUSIVE
      GO 1
      DELETE
      PACK
   CATCH (Exception e)
      ? leaf, "exclusive", e.code, "[" + ALIAS() + "]"
   ENDTRY
   COPY FILE (leaf + ".dbf") TO mended.dbf
   DO Poke WITH "mended.dbf", at, good
   USE mended
   ? RECCOUNT(), name, age
   GO 50
   ? name, age
   USE

PROCEDURE Poke(file, at, byte)
   h = FOPEN(file, "RW")
   FSEEK(h, at)
   FWRITE(h, byte)
   FCLOSE(h)
