* AFIELDS() and the array's fields() describe the selected table's fields:
* name, type letter, length (1 for a logical) and decimals. A smaller array
* becomes fields x 4; a larger two-dimensional one keeps its shape.
CREATE TABLE kinds (name CHAR(5), n NUMERIC(3,0), amount DECIMAL(10,2), born DATE, ok BOOLEAN, notes BLOB(10,1))
USE kinds
DECLARE f[1]
? AFIELDS(f), ALEN(f, 1), ALEN(f, 2)
FOR i = 1 TO ALEN(f, 1)
   ? f[i,1], f[i,2], f[i,3], f[i,4]
NEXT
DECLARE g[8,5]
g[8,5] = "kept"
? AFIELDS(g), ALEN(g, 1), ALEN(g, 2), g[8,5], g[3,1], g[3,4]
COPY TO second TYPE CANTRIX
USE second.db
a = NEW Array(1)
? a.fields(), ALEN(a, 1), a[2,1], a[2,2], a[2,3]
