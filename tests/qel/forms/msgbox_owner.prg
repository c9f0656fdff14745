* MSGBOX is shown over the window active when it is called: a top-level
* form owns its box, an MDI form's box is owned by the main frame that
* holds it, and with no form open the main frame owns it. The form that
* was active keeps the activation afterwards.
? MSGBOX("alone", "Box", 0), TESTUI("boxowner") == _app.frameWin.text
t = NEW Form("Top")
t.mdi = .F.
t.metric = 6
t.move(10, 10, 300, 200)
t1 = NEW EntryField(t)
t.open()
TESTUI("pump")
? MSGBOX("top", "Box", 0), TESTUI("boxowner") == t.text, t.text
TESTUI("pump")
? TESTUI("focus") == t1
t.close()
m = NEW Form("Mdi")
m.metric = 6
m1 = NEW EntryField(m)
m.open()
TESTUI("pump")
? MSGBOX("mdi", "Box", 0), TESTUI("boxowner") == _app.frameWin.text
TESTUI("pump")
? TESTUI("focus") == m1
m.close()
