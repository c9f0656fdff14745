* A number field's text as a scan reads it: the usual layouts (a sign, no
* places, two, three, a field narrower than eight), and texts that are no
* such layout, written into the file as another program might leave them.
CREATE TABLE nums (amount NUMERIC(12,2), small NUMERIC(8,2), qty NUMERIC(5,0), rate NUMERIC(10,3))
USE nums EXCLUSIVE
FOR i = 1 TO 10
  APPEND BLANK
  REPLACE amount WITH (i - 4) * 1234.56, small WITH (i - 4) * 12.5, qty WITH i * 7 - 20, rate WITH i / 8
NEXT
USE
* Record k's amount starts at header + (k - 1) * 36 + 1.
h = FOPEN("nums.dbf", "RW")
FSEEK(h, 8)
header = ASC(FREAD(h, 1)) + 256 * ASC(FREAD(h, 1))
texts = {"  -  1234.50", "     12a4.50", "************", "      1234.5", "  1234.50   ", "-12345678.90", "            "}
FOR k = 1 TO ALEN(texts)
  FSEEK(h, header + (k - 1) * 36 + 1)
  FWRITE(h, texts[k])
NEXT
FCLOSE(h)
USE nums EXCLUSIVE
total = 0
SCAN
  ? STR(amount + 0, 14, 2), STR(small + 0, 9, 2), STR(qty + 0, 6), STR(rate + 0, 11, 3)
  total = total + amount
ENDSCAN
? STR(total, 16, 2)
USE
q = NEW Query("select * from nums")
r = q.rowset
sum = 0
r.first()
DO WHILE .NOT. r.endOfSet
  sum = sum + r.fields["amount"].value + r.fields["small"].value + r.fields["qty"].value
  r.next()
ENDDO
? STR(sum, 16, 2)
