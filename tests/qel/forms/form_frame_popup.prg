* A right click on the frame of a running form with a popupMenu opens it
* at the click, in the form's client coordinates and its metric (the frame
* lies above and left of the client area).
f = NEW Form("Pop")
f.metric = 6
f.popupMenu = NEW Popup(f)
f.open()
TESTUI("frameclick", f, 30, 5)
? "pixels", f.popupMenu.left, f.popupMenu.top
f.close()
f.metric = 1
f.open()
TESTUI("frameclick", f, 30, 5)
? "twips", f.popupMenu.left, f.popupMenu.top
f.close()
