* A Grid hears of its form's new size through onFormSize (the size type,
* the client width and height in pixels) each time the form is sized, not
* before its window exists; a PaintBox beside it hears of each size too
* (one control's notice does not drop another's); a PaintBox on another
* form hears of its own form only.
CREATE TABLE people (name CHAR(20), age NUMERIC(3, 0))
USE people
APPEND BLANK
REPLACE name WITH "Ann", age WITH 30
USE
q = NEW Query("select * from people")
f = NEW Form()
f.metric = 6
f.move(0, 0, 400, 300)
f.g = NEW Grid(f)
f.g.move(0, 0, 380, 250)
f.g.dataLink = q.rowset
f.g.onFormSize = {|t, w, h| Said("grid", t, w, h)}
f.side = NEW PaintBox(f)
f.side.left = 385
f.side.width = 10
f.side.height = 10
f.side.onFormSize = {|t, w, h| Said("beside", t, w, h)}
f.width = 420
? "not open yet"
f.open()
p = NEW Form()
p.metric = 6
p.move(450, 0, 200, 200)
p.pb = NEW PaintBox(p)
p.pb.width = 50
p.pb.height = 50
p.pb.onFormSize = {|t, w, h| Said("paint box", t, w, h)}
p.open()
done = TESTUI("pump")
? "wider"
f.width = 500
done = TESTUI("pump")
? "lower"
f.height = 200
done = TESTUI("pump")
? "the other form"
p.width = 300
done = TESTUI("pump")
p.close()
f.close()

FUNCTION Said(who, t, w, h)
? who, t, w, h
RETURN 0
