* The table expert over the shipped catalog of sample tables. CREATE ...
* EXPERT builds newcust from fields of two samples and creates it at once
* (it then opens in a browse form); a field name the chosen list holds is
* refused; Design hands the chosen fields to the table designer; the choice
* page's blank button opens an empty designer; Cancel makes nothing.
SET DESIGN ON
SET SAFETY OFF
CREATE newcust EXPERT
f = FocusForm()
? FILE("newcust.dbf"), TESTUI("tabledesigner", "open"), f.text, f.rowset.fields.size
f.close()
f = .F.
USE newcust
? FCOUNT(), RECCOUNT()
USE
* CUSTNO of Customers, then CUSTNO of Orders: the second is refused.
CREATE dup EXPERT
? FILE("dup.dbf"), TESTUI("tabledesigner", "open"), TESTUI("tabledesigner", "rows")
FOR i = 0 TO TESTUI("tabledesigner", "rows") - 1
   ? TESTUI("tabledesigner", "cell", i, 1), TESTUI("tabledesigner", "cell", i, 2), ;
     TESTUI("tabledesigner", "cell", i, 3), TESTUI("tabledesigner", "cell", i, 4)
NEXT
* Closing the designed structure unsaved (No) writes nothing.
? TESTUI("tabledesigner", "close"), FILE("dup.dbf")
CREATE blank EXPERT PROMPT
? TESTUI("tabledesigner", "open"), TESTUI("tabledesigner", "rows"), TESTUI("tabledesigner", "close")
CREATE nothing EXPERT PROMPT
? FILE("nothing.dbf"), TESTUI("tabledesigner", "open")

FUNCTION FocusForm
   o = TESTUI("focus")
   DO WHILE .NOT. o.className == "FORM"
      o = o.parent
   ENDDO
RETURN o
