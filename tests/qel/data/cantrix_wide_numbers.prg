* A number of a .db table shows whole in listings and in ?, however many
* digits it has (its field is 8 bytes wide, not 8 characters).
SET TALK OFF
CREATE TABLE "sums.db" (what CHAR(5), amount NUMERIC(12,2))
USE sums.db
APPEND BLANK
REPLACE what WITH "small", amount WITH 12.5
APPEND BLANK
REPLACE what WITH "large", amount WITH 1234567.891
APPEND BLANK
REPLACE what WITH "debt", amount WITH -10000000000
LIST
GO 2
? amount, amount * 2
