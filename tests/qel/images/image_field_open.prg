* Opening a picture file into an Image whose source is a field (its
* context menu, the dialog answered by the script) writes the file into
* the field; the form's other Image on the same field shows it at once.
SET SAFETY OFF
CREATE TABLE opened (id NUMERIC(3), pic BLOB(10,2))
q = NEW Query("select * from opened")
r = q.rowset
r.beginAppend()
r.fields["id"].value = 1
r.fields["pic"].replaceFromFile("red.bmp")
r.save()
r.first()
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 200)
a = NEW Image(f)
a.left = 10
a.top = 10
a.width = 40
a.height = 30
a.enabled = .T.
a.dataSource = r.fields["pic"]
b = NEW Image(f)
b.left = 100
b.top = 10
b.width = 40
b.height = 30
b.dataSource = r.fields["pic"]
f.open()
done = TESTUI("pump")
? "before", TESTUI("pixel", a, 20, 15), TESTUI("pixel", b, 20, 15)
done = TESTUI("rclick", a, 20, 15)
done = TESTUI("pump")
? "after ", TESTUI("pixel", a, 20, 15), TESTUI("pixel", b, 20, 15)
f.close()
q.active = .F.
