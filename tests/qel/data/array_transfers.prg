* Rows of arrays into records: APPEND FROM ARRAY (one row of a vector, FOR
* on the new records), REPLACE FROM ARRAY from the current record, and
* GENERATE's random records.
USE people
DECLARE one[3]
one[1] = "DEE"
one[2] = 19
one[3] = "no field left"
APPEND FROM ARRAY one
? RECCOUNT(), RECNO(), name, age
DECLARE two[2, 2]
two[1, 1] = "EVE"
two[1, 2] = 50
two[2, 1] = "FAY"
two[2, 2] = 60
GO 1
REPLACE FROM ARRAY two
? RECNO()
LIST
DECLARE rows[3, 2]
rows[1, 1] = "GUS"
rows[1, 2] = 5
rows[2, 1] = "HAL"
rows[2, 2] = 70
rows[3, 1] = "IAN"
rows[3, 2] = 8
APPEND FROM ARRAY rows FOR age > 10
? RECCOUNT(), name
CREATE TABLE gen (code CHAR(3), n NUMERIC(4,1), d DATE, ok BOOLEAN)
USE gen
GENERATE 20
? RECCOUNT()
bad = 0
GO TOP
DO WHILE .NOT. EOF()
  t = TRIM(code)
  IF LEN(t) < 1 .OR. LEN(t) > 3
    bad = bad + 1
  ENDIF
  FOR i = 1 TO LEN(t)
    IF .NOT. SUBSTR(t, i, 1) $ "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
      bad = bad + 1
    ENDIF
  NEXT
  SKIP
ENDDO
? "codes outside 1 to 3 letters or digits:", bad
* A calculated field of the SET FIELDS list named in FIELDS gives its value.
USE people
SET FIELDS TO name, next = age + 1
DECLARE calc[2]
COPY TO ARRAY calc FIELDS next, name
? calc[1], calc[2]
SET FIELDS OFF
CLEAR FIELDS
