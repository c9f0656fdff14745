* Local SQL joins on tagged keys: 20,000 orders to 2,000 products, on a
* numeric key and on a character key, each grouped into five answer rows,
* and one key of the orders looked up through its tag. Prints the seconds
* of each statement (target: each join at most 0.1 s).
SET TALK OFF
SET SAFETY OFF
CREATE TABLE products (id NUMERIC(6,0), code CHAR(8), cat CHAR(5))
CREATE TABLE orders (id NUMERIC(6,0), code CHAR(8), amount NUMERIC(8,2))
USE products EXCLUSIVE
FOR i = 1 TO 2000
   APPEND BLANK
   REPLACE id WITH i, code WITH "P" + LTRIM(STR(i)), cat WITH "C" + STR(i % 5, 1)
NEXT
INDEX ON id TAG id
INDEX ON code TAG code
USE orders EXCLUSIVE
FOR i = 1 TO 20000
   APPEND BLANK
   k = 1 + (i * 7) % 2000
   REPLACE id WITH k, code WITH "P" + LTRIM(STR(k)), amount WITH i
NEXT
INDEX ON id TAG id
USE
t0 = SECONDS()
SELECT p.cat, COUNT(*) AS n, SUM(o.amount) AS total FROM orders o INNER JOIN products p ON o.id = p.id ;
   GROUP BY p.cat SAVE TO TABLE bynumber
t1 = SECONDS()
SELECT p.cat, COUNT(*) AS n, SUM(o.amount) AS total FROM orders o INNER JOIN products p ON o.code = p.code ;
   GROUP BY p.cat SAVE TO TABLE bycode
t2 = SECONDS()
SELECT COUNT(*) AS n FROM orders WHERE id = 77 SAVE TO TABLE onekey
t3 = SECONDS()
USE bynumber
SUM n TO joined
USE onekey
? "rows joined", joined, "orders of key 77", n
USE
? "join on a number s", t1 - t0, "join on a text s", t2 - t1, "one key s", t3 - t2
