* Long and double fields of a level-7 table take stored values: REPLACE,
* the array transfers, and a .db table's numbers copied into a DBF.
SET TALK OFF
CREATE sx STRUCTURE EXTENDED
USE sx
APPEND BLANK
REPLACE field_name WITH "COUNT", field_type WITH "I", field_len WITH 4
APPEND BLANK
REPLACE field_name WITH "RATE", field_type WITH "O", field_len WITH 8
APPEND BLANK
REPLACE field_name WITH "SEQ", field_type WITH "+", field_len WITH 4
CREATE wide FROM sx
APPEND BLANK
REPLACE count WITH 123456, rate WITH 1234567.891
DECLARE rows[2, 2]
rows[1, 1] = -2147483647
rows[1, 2] = -0.25
rows[2, 1] = 7
rows[2, 2] = 1/8
APPEND FROM ARRAY rows
GO 3
DECLARE one[2]
one[1] = 8
one[2] = 2.5
REPLACE FROM ARRAY one
TRY
  REPLACE count WITH 2147483648
CATCH (Exception e)
  ? "too big for a long:", e.code
ENDTRY
TRY
  REPLACE seq WITH 99
CATCH (Exception e)
  ? "autoincrement:", e.code
ENDTRY
USE
USE wide
LIST
GO 1
? count * 2, rate * 2
CREATE TABLE "prices.db" (item CHAR(4), price NUMERIC(8,2))
USE prices.db
APPEND BLANK
REPLACE item WITH "nut", price WITH 0.35
COPY TO prices
USE prices
REPLACE price WITH price * 3
? item, price
