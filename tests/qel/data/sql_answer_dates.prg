* An answer column computed from dates (MIN or MAX of a date field) is a
* date field of the answer table, not a text; other texts stay text.
CREATE TABLE emp (id NUMERIC(4,0), dept CHAR(4), hired DATE)
INSERT INTO emp VALUES (1, 'IT', '2020-01-02')
INSERT INTO emp VALUES (2, 'IT', '2021-03-04')
INSERT INTO emp VALUES (3, 'HR', '2019-12-31')
SELECT dept, MAX(hired) AS last, MIN(hired) AS first, 'x' || dept AS tag FROM emp GROUP BY dept ORDER BY dept SAVE TO g
USE g
SCAN
   ? dept, TYPE("last"), last - first, DTOS(last + 1), TYPE("tag"), tag
ENDSCAN
