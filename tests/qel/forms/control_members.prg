* Members the control classes list: a Line's fixed, a CheckBox's own
* colorHighLight (checked as colours are, kept apart from colorNormal), an
* Editor's dragEffect and drag(), an EntryField's memoEditor (none while no
* memo editor is open).
f = NEW Form()
n = NEW Line(f, "n")
? n.fixed
n.fixed = .T.
? n.fixed
c = NEW CheckBox(f, "c")
? "[" + c.colorHighLight + "]"
c.colorHighLight = "red/white"
? c.colorHighLight, c.colorNormal
TRY
   c.colorHighLight = "nosuchcolour"
CATCH (Exception e)
   ? e.code, c.colorHighLight
ENDTRY
d = NEW Editor(f, "d")
? d.dragEffect
d.dragEffect = 1
? d.dragEffect
TRY
   d.dragEffect = 5
CATCH (Exception e)
   ? e.code, d.dragEffect
ENDTRY
m = NEW EntryField(f, "m")
? TYPE("m.memoEditor"), EMPTY(m.memoEditor)
f.release()
