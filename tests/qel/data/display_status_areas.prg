* The work areas of DISPLAY STATUS: each table with its language driver,
* index files and tags (the controlling one as master, unique, descending
* and FOR markers), its locks (opened exclusively, the table locked, or the
* numbers of the records locked), relations, filter and level; the selected
* area marked; a line that would pass 255 characters goes on in the next.
* (The settings that follow are another test's.)
SELECT 2
USE orders EXCLUSIVE
INDEX ON name TAG name
INDEX ON item TAG item DESCENDING FOR item > "a"
INDEX ON name + item TAG both UNIQUE
* A line that would pass 255 characters goes on in the next one.
INDEX ON item TAG long FOR item <> "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
SET ORDER TO TAG name
SELECT 1
USE people SHARED
? RLOCK("3,1", 1)
SET RELATION TO name INTO orders
SET FILTER TO age > 20
ShowAreas()
UNLOCK
? FLOCK()
SET FILTER TO
SET RELATION TO
SELECT 2
ShowAreas()
SELECT 1
USE
? "area 1 closed:"
ShowAreas()
CLOSE ALL

PROCEDURE ShowAreas
   LOCAL h, line
   SET CONSOLE OFF
   LIST STATUS TO FILE st
   SET CONSOLE ON
   h = FOPEN("st.txt")
   DO WHILE .NOT. FEOF(h)
      line = FGETS(h)
      IF LEFT(line, 11) == "Search path"
         EXIT
      ENDIF
      ? line
   ENDDO
   FCLOSE(h)
RETURN
