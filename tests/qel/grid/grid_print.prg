* A form with a Grid prints the grid as it shows: the headings and the
* rows from the top row down as far as the control reaches, each column in
* its own font (numbers included, whose editors never had a window), without
* grid lines. The check reads the page back.
CREATE TABLE crew (name CHAR(10), age NUMERIC(3,0))
USE crew
FOR i = 1 TO 12
   APPEND BLANK
   REPLACE name WITH "P" + LTRIM(STR(i)), age WITH i * 10
NEXT
USE
q = NEW Query("select * from crew")
f = NEW Form("Crew")
f.metric = 6
f.move(0, 0, 300, 200)
f.g = NEW Grid(f)
f.g.move(0, 0, 280, 150)
f.g.dataLink = q.rowset
f.open()
q.rowset.goto(3)
? f.print()
f.close()
