* SQL over a table whose number field holds texts that are no numbers (a
* damaged file): such a value reads as 0, as the language, index keys and
* filters read it, so a range on a tag of the field keeps its index; a
* blank field is NULL. Each answer lists its ids; the check compares them
* with SQLite's own over the same values.
SELECT id FROM dmg WHERE n > 5 SAVE TO TABLE a1
SELECT id FROM dmg WHERE n < 5 SAVE TO TABLE a2
SELECT id FROM dmg WHERE n >= 1.5 AND n <= 100 SAVE TO TABLE a3
SELECT id FROM dmg WHERE n = 0 SAVE TO TABLE a4
SELECT id FROM dmg WHERE n > '2' SAVE TO TABLE a5
SELECT id FROM dmg WHERE n IS NULL SAVE TO TABLE a6
SELECT id FROM dmg ORDER BY n SAVE TO TABLE a7
SELECT id FROM dmg ORDER BY n DESC SAVE TO TABLE a8
SELECT id FROM dmg WHERE n > 2 ORDER BY n SAVE TO TABLE a9
* The same comparisons where a tag on the field narrows the scan.
USE dmg
COPY TO dmgt
USE dmgt EXCLUSIVE
INDEX ON n TAG n
USE
SELECT id FROM dmgt WHERE n > 50 ORDER BY id SAVE TO TABLE b1
SELECT id FROM dmgt WHERE n >= 1 AND n < 11 ORDER BY id SAVE TO TABLE b2
SELECT id FROM dmgt WHERE n = 0 ORDER BY id SAVE TO TABLE b3
FOR i = 1 TO 9
  DO Ids WITH "a" + LTRIM(STR(i))
NEXT
FOR i = 1 TO 3
  DO Ids WITH "b" + LTRIM(STR(i))
NEXT
* The values themselves: a damaged field comes along as 0.
SELECT id, typeof(n) AS kind, n FROM dmg SAVE TO TABLE values
USE values
LIST OFF
USE

PROCEDURE Ids(answer)
LOCAL ids
USE (answer)
ids = ""
SCAN
  ids = ids + LTRIM(STR(id)) + " "
ENDSCAN
USE
? answer + ": " + ids
RETURN
