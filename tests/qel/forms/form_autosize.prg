* autoSize: an opening form's client area takes the extent of its controls,
* which it keeps afterwards.
f = NEW Form()
f.metric = 6
f.width = 400
f.height = 300
e = NEW EntryField(f)
e.left = 10
e.top = 20
e.width = 100
e.height = 24
f.autoSize = .T.
f.open()
? f.width, f.height
f.close()
f.autoSize = .F.
f.open()
? f.width, f.height
