* The keys reach the index files with their records: after each command
* that changed records (APPEND BLANK, REPLACE, REPLACE ALL, an SQL
* statement, a Query's save()) an outside reader finds every key in the
* .mdx tags (and in the .ndx open in the work area) while the table stays
* open, and the mark "not known to agree with its table" (the header's byte
* 48 of an .mdx) is clear.
SET SAFETY OFF
CREATE TABLE t (id NUMERIC(4,0), name CHAR(8))
USE t EXCLUSIVE
INDEX ON name TAG name
INDEX ON STR(id, 4) + UPPER(name) TAG both
INDEX ON id TO ids
SET INDEX TO ids
APPEND BLANK
REPLACE id WITH 2, name WITH "bob"
DO Probe WITH "after APPEND BLANK and REPLACE", .T.
APPEND BLANK
REPLACE id WITH 1, name WITH "amy"
REPLACE ALL name WITH UPPER(name)
DO Probe WITH "after REPLACE ALL", .T.
USE
USE t SHARED
UPDATE t SET name = 'CID', id = 3 WHERE id = 1
DO Probe WITH "after an SQL statement", .F.
q = NEW Query("select * from t")
r = q.rowset
r.beginAppend()
r.fields["ID"].value = 4
r.fields["NAME"].value = "DAN"
r.save()
DO Probe WITH "after a Query's save()", .F.
q.active = .F.
USE

PROCEDURE Probe
PARAMETERS cWhen, lNdx
? cWhen
RUN od -A n -t u1 -j 48 -N 1 t.mdx > mark.txt
RUN /usr/bin/perl keys.pl t.mdx NAME > name.txt
RUN /usr/bin/perl keys.pl t.mdx BOTH > both.txt
TYPE mark.txt
TYPE name.txt
TYPE both.txt
IF lNdx
   RUN /usr/bin/perl keys.pl ids.ndx > ids.txt
   TYPE ids.txt
ENDIF
RETURN
