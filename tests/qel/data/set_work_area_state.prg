* SET() reads the filter, order and relations of the selected work area:
* empty while none is set, and the selected area's own.
CREATE TABLE emp (id NUMERIC(4,0), name CHAR(10))
CREATE TABLE dept (id NUMERIC(4,0))
CREATE TABLE site (id NUMERIC(4,0))
USE dept EXCLUSIVE IN 2
USE site EXCLUSIVE IN 3
USE emp EXCLUSIVE
? "[" + SET("FILTER") + "]", "[" + SET("RELATION") + "]", "[" + SET("ORDER") + "]"
INDEX ON name TAG name
SET FILTER TO id > 2
SET RELATION TO id INTO dept, id INTO site
? SET("FILTER"), SETTO("FILTER")
? SET("RELATION"), SETTO("RELA")
? SET("ORDER"), SETTO("ORDER")
SELECT dept
? "[" + SET("FILTER") + "]", "[" + SET("RELATION") + "]", "[" + SET("ORDER") + "]"
SELECT emp
SET ORDER TO
SET FILTER TO
SET RELATION TO
? "[" + SET("FILTER") + "]", "[" + SET("RELATION") + "]", "[" + SET("ORDER") + "]"
