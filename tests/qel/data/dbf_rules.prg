* Referential-integrity rules between level-7 DBF tables, as the tables'
* headers keep them. ord refers to cust by NAME with neither flag: a
* customer with orders is neither deleted nor renamed, an order names a
* customer that is there (or none), also when APPEND FROM brings it. son
* refers to mum with both flags: a new name goes on to the sons, a deleted
* mother takes her sons with her. A refusal names the other table.
SET TALK OFF
USE cust
TRY
  DELETE
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
TRY
  REPLACE name WITH "AMY"
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
? name, DELETED()
GO 2
DELETE
RECALL
REPLACE city WITH "BERN"
USE ord
APPEND BLANK
TRY
  REPLACE name WITH "ZED"
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
REPLACE ono WITH 3, name WITH "BOB"
CREATE TABLE more (ono NUMERIC(4), name CHAR(10))
INSERT INTO more VALUES (4, "ANN")
INSERT INTO more VALUES (5, "NOBODY")
INSERT INTO more VALUES (6, "BOB")
USE ord
TRY
  APPEND FROM more
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
APPEND BLANK
LIST
USE mum
REPLACE name WITH "EVE"
GO 2
DELETE
USE son
LIST
* A recalled son needs his mother back first.
GO 3
TRY
  RECALL
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
* A rebuild keeps the rules; one that would move a linked field is refused.
USE
TRY
  ALTER TABLE ord DROP COLUMN ono
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
ALTER TABLE ord ADD COLUMN qty NUMERIC(3)
USE cust
TRY
  DELETE
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
* Nor are all of a referred table's records removed at once.
SET SAFETY OFF
USE cust EXCLUSIVE
TRY
  ZAP
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
? RECCOUNT()
USE
* A table replaced by a copy leaves its partner no rule naming it.
USE cust
COPY TO mum
USE son
REPLACE mum WITH "NOBODY"
? mum
USE
