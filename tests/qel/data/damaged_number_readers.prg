* A number field whose text holds no number (a damaged record) reads as 0
* for every reader: arithmetic, STR(), TRANSFORM(), ?, LIST, an index on the
* field and one on an expression of it, SEEK and a filter. A text that is a
* number with blanks after it reads as that number; the asterisks of a value
* that did not fit show as they stand and count as 0.
CREATE TABLE dmg (amount NUMERIC(12,2), id NUMERIC(3,0))
USE dmg EXCLUSIVE
FOR i = 1 TO 5
  APPEND BLANK
  REPLACE amount WITH i * 1000.25, id WITH i
NEXT
USE
h = FOPEN("dmg.dbf", "RW")
FSEEK(h, 8)
header = ASC(FREAD(h, 1)) + 256 * ASC(FREAD(h, 1))
texts = {"  -  1234.50", "     12a4.50", "************", "  1234.50   "}
FOR k = 1 TO ALEN(texts)
  FSEEK(h, header + (k - 1) * 16 + 1)
  FWRITE(h, texts[k])
NEXT
FCLOSE(h)
USE dmg EXCLUSIVE
SCAN
  ? "[" + STR(amount, 14, 2) + "]", amount + 0, amount, TRANSFORM(amount, "99999.99"), EMPTY(amount)
ENDSCAN
LIST
INDEX ON amount TAG amt
LIST id, amount
SEEK 0
? FOUND(), RECNO()
INDEX ON amount * 2 TAG dbl
LIST id
SET ORDER TO
SET FILTER TO amount = 0
LIST id
