* An expert's table page looks in the engine's databases as in folders:
* the database chosen in the look-in box lists its tables and is current
* at once. The data module expert on a database's table writes the query
* with the module's own Database and the Session a table file gets, each
* named by reference before the query opens, and the module runs over that
* database; the table chosen first and then changed on the page leaves no
* query behind. The form and report experts do the same for a form and a
* report that run.
SET SAFETY OFF
CREATE TABLE salesdata\towns (town CHAR(10))
SET DESIGN ON
CREATE DATAMODULE salesmod EXPERT
h = FOPEN("salesmod.dmd")
DO WHILE .NOT. FEOF(h)
   s = LTRIM(FGETS(h))
   IF " new " $ s .OR. "session =" $ s .OR. "database" $ s .OR. "sql =" $ s
      ? s
   ENDIF
ENDDO
FCLOSE(h)
r = new DataModRef()
r.filename = "salesmod.dmd"
r.active = .T.
? r.ref.PEOPLE.rowset.count(), r.ref.PEOPLE.database.databaseName, TYPE("r.ref.TOWNS")
r.active = .F.
CREATE FORM salesform EXPERT
SET PROCEDURE TO salesform.wfm ADDITIVE
g = new salesformForm()
g.open()
? g.rowset.count(), g.PEOPLE.database.databaseName, g.rowset.fields[1].value
g.close()
r = new Report()
? TESTUI("reportexpert", r, "", .F.), FILE("people.rep")
r.release()
SET PROCEDURE TO people.rep ADDITIVE
o = new PEOPLEReport()
? o.PEOPLE.database.databaseName, o.PEOPLE.rowset.count(), o.PEOPLE.rowset.fields["NAME"].value
