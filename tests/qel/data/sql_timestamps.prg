* Time stamps through SQL: a TIMESTAMP column makes a level-7 table with a
* time-stamp field; texts 'YYYY-MM-DD hh:mm:ss[.fff]' go in, answers and
* saved tables keep time stamps, and a comparison with a text works.
CREATE TABLE ev (at TIMESTAMP, n NUMERIC(3,0))
INSERT INTO ev VALUES ('2024-03-09 10:30:15', 1)
INSERT INTO ev VALUES ('2024-03-10 08:00:00.250', 2)
INSERT INTO ev (n) VALUES (3)
USE ev
LIST
? TYPE("at")
USE
q = NEW Query("select * from ev where n = 1")
? q.rowset.fields["AT"].value
q.active = .F.
SELECT * FROM ev WHERE at > '2024-03-10' SAVE TO TABLE later
USE later
LIST
USE
UPDATE ev SET at = '2025-01-01 00:00:01' WHERE n = 1
SELECT n FROM ev WHERE at >= '2025-01-01' SAVE TO TABLE newest
USE newest
LIST
