* LIST MEMORY lists the user variables: a private variable hiding a public
* one twice (the hidden value with the routine that hid it first), arrays
* with one line per element, long strings on continuation lines, names
* beginning with "~" only with ALL; then the summary. (The system
* variables follow; their values depend on the machine, so only the user
* part is shown here.)
PUBLIC x
x = 1.5
n = 7
~secret = "shown with ALL"
DECLARE m[2,3]
s = REPLICATE("a", 40) + REPLICATE("b", 30)
DO Inner
SET CONSOLE OFF
LIST MEMORY ALL TO FILE all.txt
SET CONSOLE ON
ShowLines("all.txt")

PROCEDURE Inner
   PRIVATE x
   x = "inner"
   SET CONSOLE OFF
   LIST MEMORY TO FILE inner.txt
   SET CONSOLE ON
   ShowLines("inner.txt")
RETURN

PROCEDURE ShowLines(name)
   LOCAL h, line
   h = FOPEN(name)
   line = FGETS(h)
   DO WHILE .NOT. FEOF(h) .AND. line <> "System Memory Variables"
      ? line
      line = FGETS(h)
   ENDDO
   FCLOSE(h)
RETURN
