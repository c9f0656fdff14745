* A query built the way a user builds it in the SQL designer: two tables
* added, two fields checked by their boxes, the join drawn by dragging one
* field onto the other, a where row typed into the criteria grid, a sort
* chosen on the sorting page. Every step reaches the designer's statement;
* Save writes it, it runs, and MODIFY QUERY shows it again. The points are
* pixels of the designer's view, where the editor's windows sit.
SET DESIGN ON
CREATE TABLE customer (custid NUMERIC(4,0), name CHAR(10))
USE customer
APPEND BLANK
REPLACE custid WITH 1, name WITH "Ann"
APPEND BLANK
REPLACE custid WITH 2, name WITH "Bob"
CREATE TABLE orders (custid NUMERIC(4,0), total NUMERIC(8,2))
USE orders
APPEND BLANK
REPLACE custid WITH 1, total WITH 50
APPEND BLANK
REPLACE custid WITH 1, total WITH 150
APPEND BLANK
REPLACE custid WITH 2, total WITH 300
USE
* The add-table dialog takes customer, then orders.
CREATE QUERY q1
TESTUI("pump")
? Unwork(TESTUI("sqldesigner", "sql"))
? Kinds()
* NAME and TOTAL checked (the second item of each table window's list).
Mouse("click", "TCheckList", 1, 6, 1)
Mouse("click", "TCheckList", 2, 6, 1)
? Unwork(TESTUI("sqldesigner", "sql"))
* The join: CUSTID of customer dragged onto CUSTID of orders.
Mouse("down", "TCheckList", 1, 40, 0)
Mouse("move", "TCheckList", 1, 120, 0)
Mouse("move", "TCheckList", 2, 40, 0)
Mouse("up", "TCheckList", 2, 40, 0)
? Unwork(TESTUI("sqldesigner", "sql"))
? Kinds()
* A where row: TOTAL > 100, cell by cell with Tab.
Mouse("click", "TDrawGrid", 1, 100, 1)
TESTUI("keys", "orders.TOTAL{TAB}>{TAB}100{TAB}")
? Unwork(TESTUI("sqldesigner", "sql"))
* The sorting page: TOTAL added, then turned to descending.
* (The tabs are as wide as their texts: Sorting's middle is 300 pixels in.)
tabs = Corner("SysTabControl32", 1)
TESTUI("click", "active", tabs[1] + 300, tabs[2] + 14)
Mouse("click", "ListBox", 1, 20, 1)
Mouse("click", "Button", 1, 10, 0)
Mouse("click", "ListBox", 2, 20, 0)
Mouse("click", "Button", 4, 10, 0)
? Unwork(TESTUI("sqldesigner", "sql"))
? TESTUI("sqldesigner", "command", 2018), TESTUI("sqldesigner", "modified"), TESTUI("sqldesigner", "title")
? Unwork(FileText("q1.sql")) == Unwork(TESTUI("sqldesigner", "sql"))
? TESTUI("sqldesigner", "close")
* The saved statement runs: the orders over 100, the largest first.
q = NEW Query()
q.sql = "@q1.sql"
q.active = .T.
DO WHILE .NOT. q.rowset.endOfSet
   ? q.rowset.fields["NAME"].value, q.rowset.fields["TOTAL"].value
   q.rowset.next()
ENDDO
q.active = .F.
* Opened again: the same statement, both tables and the join line.
MODIFY QUERY q1
TESTUI("pump")
? Unwork(TESTUI("sqldesigner", "sql"))
? Kinds()
? TESTUI("sqldesigner", "close")

* A mouse verb at (dx, row) inside the n-th shown window of a class: dx
* pixels from its left, row a list row of 16 pixels (its middle; a grid's
* rows start below its 18-pixel heading).
PROCEDURE Mouse(verb, cls, n, dx, row)
   LOCAL r
   r = Corner(cls, n)
   TESTUI(verb, "active", r[1] + dx, r[2] + row * 16 + 8 + IIF(cls == "TDrawGrid", 12, 0))
   RETURN

* Left and top of the n-th shown window of the class inside the view.
FUNCTION Corner(cls, n)
   LOCAL lines, line, r
   lines = TESTUI("sqldesigner", "windows")
   DO WHILE LEN(lines) > 0
      line = LEFT(lines, AT(CHR(10), lines) - 1)
      lines = Rest(lines)
      IF LEFT(line, LEN(cls) + 1) == cls + " "
         n = n - 1
         IF n == 0
            line = SUBSTR(line, LEN(cls) + 2)
            line = SUBSTR(line, AT(" ", line) + 1)
            r = NEW Array(2)
            r[1] = VAL(LEFT(line, AT(" ", line) - 1))
            line = SUBSTR(line, AT(" ", line) + 1)
            r[2] = VAL(LEFT(line, AT(" ", line) - 1))
            RETURN r
         ENDIF
      ENDIF
   ENDDO
   RETURN NULL

* How many table windows and join lines the editor shows.
FUNCTION Kinds()
   RETURN "tables " + LTRIM(STR(Count("TdmTable"))) + ", joins " + LTRIM(STR(Count("TdmJoin")))

FUNCTION Count(cls)
   LOCAL lines, n
   lines = TESTUI("sqldesigner", "windows")
   n = 0
   DO WHILE LEN(lines) > 0
      IF LEFT(lines, LEN(cls) + 1) == cls + " "
         n = n + 1
      ENDIF
      lines = Rest(lines)
   ENDDO
   RETURN n

* The lines after the first.
FUNCTION Rest(lines)
   RETURN IIF(AT(CHR(10), lines) < LEN(lines), SUBSTR(lines, AT(CHR(10), lines) + 1), "")

FUNCTION FileText(file)
   LOCAL h, s
   h = FOPEN(file)
   s = FREAD(h, 2000)
   FCLOSE(h)
   RETURN s

* The work folder as a Windows path names it, as <work>.
FUNCTION Unwork(s)
   LOCAL w, at
   w = "C:" + Swap(SET("DIRECTORY"), "/", "\")
   RETURN Swap(s, w, "<work>")

FUNCTION Swap(s, old, repl)
   LOCAL at, done
   done = ""
   at = AT(UPPER(old), UPPER(s))
   DO WHILE at > 0
      done = done + LEFT(s, at - 1) + repl
      s = SUBSTR(s, at + LEN(old))
      at = AT(UPPER(old), UPPER(s))
   ENDDO
   RETURN done + s
