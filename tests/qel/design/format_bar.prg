SET DESIGN ON
* The designers' text format bar: four lists in the places of its first
* separators (style, font, size, colour), then its buttons. It floats where
* nothing stored puts it (140 pixels wide, its right edge 20 inside the
* frame's, from half the frame's height down) and stores that place. A
* list's choice and a button's click go to the active design window, which
* applies the font name and bold to its selected control; the update of
* the bar shows the control's font and bold again, except in a list that
* has the focus. Without a designer every list is empty and disabled; the
* frame's 2109 and 2108 hide and show the format and alignment bars.
MODIFY FORM pad.wfm
f = TESTUI("designed")
TESTUI("palettebar", "form")
? "bar:", TESTUI("formatbar")
? "styles:", TESTUI("formatbar", "entries", 2700)
? "sizes:", TESTUI("formatbar", "entries", 2702)
? "style:", TESTUI("formatbar", "choose", 2700, "Heading 6"), TESTUI("formatbar", "text", 2700)
? "size:", TESTUI("formatbar", "choose", 2702, "+4"), TESTUI("formatbar", "choose", 2702, "+5")
TESTUI("palettedblclick", "EntryField")
TESTUI("formatbar", "update")
? "selected:", TESTUI("formatbar")
? "font shown:", TESTUI("formatbar", "text", 2701) == f.ENTRYFIELD1.fontName, TESTUI("formatbar", "button", 2750)
? "chosen:", TESTUI("formatbar", "choose", 2701, "Arial"), f.ENTRYFIELD1.fontName
? "clicked:", TESTUI("formatbar", "click", 2750), f.ENTRYFIELD1.fontBold
TESTUI("formatbar", "update")
? "bold:", TESTUI("formatbar", "button", 2750), TESTUI("formatbar", "text", 2701)
* A list with the focus keeps what the user moved to.
f.ENTRYFIELD1.fontName = "Courier New"
? "focus:", TESTUI("formatbar", "focus", 2701)
TESTUI("formatbar", "update")
? "kept:", TESTUI("formatbar", "text", 2701)
TESTUI("formatbar", "snapshot", "format_bar.png")
? "look:", TESTUI("compare", "format_bar.png", "golden_format_bar.png", 16)
TESTUI("formatbar", "focus", 0)
TESTUI("formatbar", "update")
? "followed:", TESTUI("formatbar", "text", 2701)
* 2109 hides the bar and shows it again, 2108 the alignment bar; each is
* checked while its bar shows.
? "checks:", TESTUI("formatbar", "checked", 2109), TESTUI("formatbar", "checked", 2108)
TESTUI("command", 2109)
? "hidden:", LEFT(TESTUI("formatbar"), 6), TESTUI("formatbar", "checked", 2109)
TESTUI("command", 2109)
? "again:", LEFT(TESTUI("formatbar"), 5), TESTUI("formatbar", "checked", 2109)
TESTUI("command", 2108)
? "alignment:", TESTUI("formatbar", "checked", 2108)
TESTUI("command", 2108)
? "alignment again:", TESTUI("formatbar", "checked", 2108)
f.close()
TESTUI("formatbar", "update")
? "no designer:", TESTUI("formatbar")
