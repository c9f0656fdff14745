* A date-time value bound to an SQL statement (a host value or a Query
* parameter) compares with a time-stamp field as its own moment, instead of
* as a number of milliseconds that equals nothing.
CREATE TABLE ev (at TIMESTAMP, n NUMERIC(3,0), d DATE)
INSERT INTO ev VALUES ('2024-03-09 10:30:15', 1, '2024-03-09')
INSERT INTO ev VALUES ('2024-03-10 08:00:00.250', 2, '2024-03-10')
USE ev
GO 2
t = at
USE
SELECT n FROM ev WHERE at = :t SAVE TO TABLE same
USE same
? RECCOUNT(), n
USE
q = NEW Query()
q.sql = "select n from ev where at < :t"
q.params["t"] = t
q.active = .T.
? q.rowset.count(), q.rowset.fields["N"].value
q.active = .F.
INSERT INTO ev VALUES (:t, 3, :t)
USE ev
LIST
