* The label expert over a small table, each run answered by one dialog
* line. The first composes three lines by hand: NAME; CITY, the texts ","
* and " " and STATE (one calculated entry joining four parts); NO alone (a
* numeric field stays a field). Sorted by NAME descending on the stock of
* two columns of five labels, Run writes names.lab: it compiles and prints
* to the PDF printer in the stock's columns and rows (names_labels.check.py
* reads the pages), and the chosen stock is the LabelType setting.
SET SAFETY OFF
CREATE TABLE cust (name CHAR(20), address CHAR(30), city CHAR(15), state CHAR(2), zip CHAR(5), no NUMERIC(4))
USE cust EXCLUSIVE
FOR i = 1 TO 12
   APPEND BLANK
   REPLACE name WITH "Name " + CHR(64 + i), address WITH LTRIM(STR(i)) + " Main St", city WITH "City" + LTRIM(STR(i)), ;
      state WITH "S" + CHR(64 + i), zip WITH "0000" + CHR(64 + i), no WITH i
NEXT
USE
r = new Report()
? TESTUI("labelexpert", r, "", .F.), FILE("names.lab"), TESTUI("labeltypesetting")
r.release()
* The lines the labels print, as the file has them.
h = FOPEN("names.lab")
DO WHILE .NOT. FEOF(h)
   s = LTRIM(FGETS(h))
   IF "text = {||" $ s .OR. "groupBy" $ s .OR. "marginLeft" $ s
      ? s
   ENDIF
ENDDO
FCLOSE(h)
SET PROCEDURE TO names.lab ADDITIVE
o = new NAMESReport()
o.output = 2
o.outputFilename = "names.pdf"
? o.render(), o.reportPage
o.release()

* The address rules of the user's country place NAME, ADDRESS, then CITY,
* STATE and ZIP on one line with their separators (one calculated entry).
r = new Report()
? TESTUI("labelexpert", r, "", .F.), FILE("rules.lab")
r.release()
h = FOPEN("rules.lab")
DO WHILE .NOT. FEOF(h)
   s = LTRIM(FGETS(h))
   IF "text = {||" $ s
      ? s
   ENDIF
ENDDO
FCLOSE(h)
* Design builds the labels for the designer without writing them.
r = new Report()
? TESTUI("labelexpert", r, "", .F.), FILE("CUST.lab"), TYPE("r.StreamSource1.detailBand.textNO")
r.release()
* Clicks in the line list: below the last line a new line; on an item it
* is chosen, and a text goes after it (NAME and "x" join on line 1, NO
* stays a field alone on line 2).
r = new Report()
? TESTUI("labelexpert", r, "", .F.)
d = r.StreamSource1.detailBand
? TYPE("d.TEXT1"), TYPE("d.TEXT2"), TYPE("d.textNO"), d.TEXT1.top < d.textNO.top
r.release()
* A typed text is written in a string delimiter it does not hold; a text
* holding every delimiter is refused (the expert stays open, and the
* script then cancels it).
r = new Report()
? TESTUI("labelexpert", r, "", .F.)
r.release()
h = FOPEN("quote.lab")
DO WHILE .NOT. FEOF(h)
   s = LTRIM(FGETS(h))
   IF "text = {||" $ s
      ? s
   ENDIF
ENDDO
FCLOSE(h)
r = new Report()
? TESTUI("labelexpert", r, "", .F.)
r.release()
* The rules read for a country, the fields a table has; a country without
* rows takes those of country 1; a rule one of whose entries finds no free
* field is dropped whole.
? TESTUI("addressrules", 49, "NAME,STRASSE,PLZ,ORT")
? TESTUI("addressrules", 7, "CUSTOMER,STREET,CITY,STATE,ZIP,COUNTRY")
? TESTUI("addressrules", 1, "NAME,CITY,STATE")
? TESTUI("addressrules", 1, "NAME,ADDRESS", "nowhere")

* Without the label types only the blank choice is left (a box says so);
* without the choice page the expert cannot start.
r = new Report()
? TESTUI("labelexpert", r, "", .T., "nowhere"), TESTUI("labelexpert", r, "", .F., "nowhere")
r.release()

* CREATE LABEL ... EXPERT runs the expert through the label design command:
* Run writes the labels and runs them.
SET DESIGN ON
CREATE LABEL custlab EXPERT
? FILE("custlab.lab")

* A calculated entry from its dialog: OK without an expression is refused
* and the dialog stays; a name and an expression make one entry, which the
* labels print as its expression.
r = new Report()
? TESTUI("labelexpert", r, "", .F.), FILE("calc.lab")
r.release()
h = FOPEN("calc.lab")
DO WHILE .NOT. FEOF(h)
   s = LTRIM(FGETS(h))
   IF "text = {||" $ s
      ? s
   ENDIF
ENDDO
FCLOSE(h)
