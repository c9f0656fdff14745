* A number field of a .db table holds a double: its value keeps its
* fraction in expressions, variables and the aggregate commands.
CREATE TABLE "inv.db" (item CHAR(6), qty NUMERIC(5,0), price NUMERIC(8,2))
USE inv.db
APPEND BLANK
REPLACE item WITH "bolt", qty WITH 3, price WITH 1.25
APPEND BLANK
REPLACE item WITH "nut", qty WITH 4, price WITH 0.5
GO 1
p = price
? p, price * 4, INT(price * 100), price = 1.25
SUM price, qty * price TO total, worth
? total, worth
CALCULATE AVG(price), MIN(price) TO a, m
? a, m
COUNT FOR price < 1 TO n
? n
