* The form's scroll bars follow scrollBar and the extent of the controls:
* 0 no scrolling, 1 always, 2 only when the controls reach beyond the client
* area, 3 shown but disabled. They are laid out at open, when the form is
* sized and when scrollBar changes; offsets beyond a new range come back.
f = NEW Form()
f.metric = 6
f.scrollBar = 2
f.move(0, 0, 200, 150)
t = NEW Text(f)
t.text = "near"
t.move(10, 10, 50, 20)
f.open()
? "fits", f.scroll(10, 10), f.scrollHOffset, f.scrollVOffset
t.move(10, 300, 50, 20)
f.scrollBar = 2
? "below only", f.scroll(10, 10), f.scrollHOffset, f.scrollVOffset
? "to the end", f.scroll(0, 1000), f.scrollHOffset, f.scrollVOffset
f.height = 300
? "taller", f.scrollHOffset, f.scrollVOffset
f.height = 150
f.scrollBar = 0
? "none", f.scrollHOffset, f.scrollVOffset, f.scroll(0, 40), f.scrollVOffset
f.scrollBar = 3
? "disabled", f.scroll(0, 40), f.scrollVOffset
f.scrollBar = 1
? "always", f.scroll(0, 40), f.scrollVOffset
t.move(10, 10, 50, 20)
f.scrollBar = 1
? "always, fits", f.scrollHOffset, f.scrollVOffset, f.scroll(5, 5), f.scrollVOffset
f.close()
