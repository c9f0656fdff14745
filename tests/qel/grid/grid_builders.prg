* The Grid's colour and font builders behind the inspector's buttons,
* answered by the script in answers.txt: each opens its dialog over the
* member's value and puts the choice back into the member; a cancelled
* dialog changes nothing.
CREATE TABLE crew (name CHAR(10))
USE crew
APPEND BLANK
REPLACE name WITH "Ann"
USE
q = NEW Query("select * from crew")
f = NEW Form()
f.g = NEW Grid(f)
f.g.dataLink = q.rowset
f.g.colorRowSelect = "R/G"
f.g.colorNormal = "R/G"
f.g.colorHighLight = "R/G"
f.g.headingColorNormal = "R/G"
d = NEW Designer(f, "crew.wfm")
d.inspector = .T.
d.selection = f.g
? TESTUI("page", 0)
? TESTUI("expandall", .T.)
? TESTUI("builder", "colorRowSelect"), f.g.colorRowSelect
? TESTUI("builder", "colorNormal"), f.g.colorNormal
? TESTUI("builder", "colorHighLight"), f.g.colorHighLight
? TESTUI("builder", "headingColorNormal"), f.g.headingColorNormal
* Cancelled: nothing changes.
? TESTUI("builder", "colorRowSelect"), f.g.colorRowSelect
* The cell font's builder: the font dialog's choice is the grid's font; an
* EntryField's font builder is the same dialog.
? TESTUI("builder", "fontName"), f.g.fontName, f.g.fontSize, f.g.fontBold, f.g.fontItalic
* The headings' font builder: the same dialog over the headings' font.
? TESTUI("builder", "headingFontName"), f.g.headingFontName, f.g.headingFontSize, f.g.headingFontBold, f.g.headingFontItalic
f.ef = NEW EntryField(f)
d.selection = f.ef
? TESTUI("expandall", .T.)
? TESTUI("builder", "fontName"), f.ef.fontName, f.ef.fontSize, f.ef.fontBold, f.ef.fontItalic
d.inspector = .F.
q.active = .F.
