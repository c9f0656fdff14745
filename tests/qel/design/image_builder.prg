* The picture builders of the inspector: an Image's dataSource from a
* resource of the program's own library (the picker lists its bitmaps;
* only the number is written), from a file (a wildcard name is refused and
* nothing changes; so is a resource the library does not hold), and a
* push button's bitmap with its second-picture box.
f = NEW Form()
f.IM = NEW Image(f)
f.PB = NEW PushButton(f)
d = NEW Designer(f, "p.wfm")
d.inspector = .T.
d.selection = f.IM
? TESTUI("expandall", .T.) > 0
? TESTUI("builder", "dataSource"), f.IM.dataSource
? TESTUI("builder", "dataSource"), f.IM.dataSource
? TESTUI("builder", "dataSource"), f.IM.dataSource
* A resource the program's library does not hold is refused.
? TESTUI("builder", "dataSource"), f.IM.dataSource
d.selection = f.PB
? TESTUI("expandall", .T.) > 0
? TESTUI("builder", "upBitmap"), f.PB.upBitmap
d.inspector = .F.
