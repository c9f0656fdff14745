* The experts' builders, in milliseconds: the report package's finish
* (build and write) over tables of 100 and of 10,000 records (the time must
* not grow with the records), the label report's build and write over
* 10,000 records, the form builder placing 100 fields over pages, and
* reading 50 stored colour and font schemes (what the scheme page lists).
* Each is repeated and averaged (SECONDS() counts hundredths). Run with
* the frame and the test routines (the builds are driven through them).
SET SAFETY OFF
CREATE TABLE small (customer CHAR(20), city CHAR(15), amount NUMERIC(10, 2))
USE small EXCLUSIVE
FOR i = 1 TO 100
   APPEND BLANK
   REPLACE customer WITH "Customer " + LTRIM(STR(i)), city WITH "City " + LTRIM(STR(i % 20)), amount WITH i / 4
NEXT
COPY TO big
USE big EXCLUSIVE
FOR i = 101 TO 10000
   APPEND BLANK
   REPLACE customer WITH "Customer " + LTRIM(STR(i)), city WITH "City " + LTRIM(STR(i % 20)), amount WITH i / 4
NEXT
USE
small = 0
big = 0
FOR n = 1 TO 5
   small = small + Finish("small") / 5
   big = big + Finish("big") / 5
NEXT
r = new Report()
r.q = new Query()
r.q.sql = "select * from big"
r.q.active = .T.
t0 = SECONDS()
TESTUI("buildlabels", r, r.q, "big.lab", "CUSTOMER@0,CITY@1", "8.5 11 0.5 0.5 0.5 0.5 2.625 2 0.125 0")
labels = (SECONDS() - t0) * 1000
r.release()
* A table of 100 fields for the form builder.
fields = ""
names = ""
FOR i = 1 TO 100
   fields = fields + IIF(i > 1, ", ", "") + "f" + LTRIM(STR(i)) + " CHAR(10)"
   names = names + IIF(i > 1, ",", "") + "F" + LTRIM(STR(i))
NEXT
cmd = "CREATE TABLE wide (" + fields + ")"
&cmd
form = 0
FOR n = 1 TO 10
   f = new Form()
   f.q = new Query()
   f.q.sql = "select * from wide"
   f.q.active = .T.
   t0 = SECONDS()
   pages = TESTUI("formbuilder", f, f.q, 0, 1, names, "Wide", "")
   form = form + (SECONDS() - t0) * 100
   f.release()
NEXT
CREATE TABLE schemes (schemename CHAR(30), fonttitle CHAR(55), fonttext CHAR(55), fontedit CHAR(55), ;
   fontpush CHAR(55), clrbgform CHAR(20), clrfgtitle CHAR(20), clrfgtext CHAR(20), clrfgedit CHAR(20), ;
   clrbgedit CHAR(20), clrfgpush CHAR(20), clrbgpush CHAR(20), clrfgshape CHAR(20), clrbgshape CHAR(20), ;
   imageform CHAR(105))
USE schemes EXCLUSIVE
FOR i = 1 TO 50
   APPEND BLANK
   REPLACE schemename WITH "Scheme " + LTRIM(STR(i)), fonttitle WITH "DejaVu Serif, 18 bold", ;
      fonttext WITH "DejaVu Sans, 9", clrbgform WITH "Navy", clrfgtitle WITH "White"
NEXT
USE
t0 = SECONDS()
FOR n = 1 TO 20
   listed = TESTUI("scheme", "list", "schemes.dbf")
   TESTUI("scheme", "close")
NEXT
schemes = (SECONDS() - t0) * 50
ERASE small.dbf
ERASE big.dbf
ERASE wide.dbf
ERASE schemes.dbf
ERASE small.rep
ERASE big.rep
ERASE big.lab
? "finish small ms", ROUND(small, 1), "finish big ms", ROUND(big, 1), "labels ms", INT(labels), "form ms", ROUND(form, 1), "pages", pages, "schemes ms", ROUND(schemes, 1)

FUNCTION Finish(table)
   LOCAL r, t0
   r = new Report()
   r.q = new Query()
   r.q.sql = "select * from " + table
   r.q.active = .T.
   t0 = SECONDS()
   TESTUI("buildreport", r, r.q, table + ".rep", "Sales", "", "CUSTOMER,CITY,AMOUNT#", "CITY", "CITY:1:AMOUNT#,*:1:AMOUNT#")
   t0 = SECONDS() - t0
   r.release()
RETURN t0 * 1000
