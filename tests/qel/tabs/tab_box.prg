* A TabBox: a strip of tabs along the bottom of its form (anchor 1). A new
* one shows one tab, its name, and curSel 1; an ARRAY dataSource (the
* keyword abbreviated to four letters or more, in any case) gives one tab
* an element and keeps curSel; another first word is ignored; a failing
* expression raises its own error and keeps the old tabs. curSel outside
* 0 .. the count raises 192, 0 leaves the selection. onSelChange fires
* once for each assignment while the form runs and once for each click on
* a tab, the selected one too. colorHighLight colours the selected tab.
f = NEW Form("Tabs")
f.metric = 6
f.move(0, 0, 300, 200)
n = 0
t = NEW TabBox(f, "pages")
t.onSelChange = {; n = n + 1}
? t.curSel, t.dataSource, t.anchor, t.className
f.open()
TESTUI("pump")
? t.curSel, t.left, t.top, t.width, t.height, f.height
t.dataSource = 'ARRAY {"alpha", "beta", "gamma"}'
? t.curSel, t.dataSource
t.curSel = 3
? t.curSel
TRY
   t.curSel = 4
CATCH (Exception e)
   ? e.code, t.curSel
ENDTRY
t.curSel = 0
? t.curSel
t.dataSource = 'arRA {"x", "y", "z", "w"}'
? t.dataSource
t.dataSource = 'LIST {"q"}'
t.dataSource = 'ARRAY'
? t.dataSource
TRY
   t.dataSource = 'ARRAY 5'
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   t.dataSource = 'ARRAY {"a"'
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? t.dataSource
t.dataSource = 'ARRAY {"alpha", "beta", "gamma"}'
t.curSel = 3
TESTUI("pump")
n = 0
TESTUI("click", t, 20, 8)
? "click", t.curSel
TESTUI("click", t, 20, 8)
? "click", t.curSel
TESTUI("click", t, 80, 8)
? "click", t.curSel
TESTUI("pump")
? "fired", n
* the selected tab in the highlight colour, the others in the parent's
t.colorHighLight = "W/R"
TESTUI("pump")
? TESTUI("pixel", t, 85, 6), TESTUI("pixel", t, 30, 6)
t.colorHighLight = ""
TESTUI("pump")
? TESTUI("pixel", t, 85, 6)
* fewer elements than curSel: the tabs are filled, then 192
t.curSel = 3
TRY
   t.dataSource = 'ARRAY {"one", "two"}'
CATCH (Exception e)
   ? e.code, t.dataSource
ENDTRY
f.close()
