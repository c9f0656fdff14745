* A tree's pictures: its own image and selectedImage, the items' pictures
* after the defaults, the check boxes as state images, the image size
* (fixed, or from the font) and what a failed picture leaves. Each probe
* reads the colour in the middle of a row's picture.
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 300)
tv = NEW TreeView(f, "tv")
tv.move(0, 0, 250, 250)
a = NEW TreeItem(tv, "a")
b = NEW TreeItem(tv, "b")
f.open()
* No pictures: the text starts where a picture would be.
? "none", px(27, 9)
* image alone is the selected picture too; selectedImage changes only that.
tv.image = "filename red.ico"
b.select()
? "image", px(27, 9), px(27, 26)
tv.selectedImage = "filename blue.ico"
? "selected", px(27, 9), px(27, 26)
* An item's own picture comes after the tree's two.
a.image = "filename blue.ico"
tv.selectedImage = ""
? "item", px(27, 9), px(27, 26), a.image
* Clearing image while an item has a picture puts the default picture in
* its place; clearing the last text empties the list.
tv.image = ""
? "default", px(27, 9), px(27, 26)
a.image = ""
? "cleared", px(27, 9), px(27, 26), tv.image, a.image
* A picture that cannot be loaded raises the loader's error and changes
* nothing.
a.image = "filename red.ico"
try
  a.image = "filename missing.ico"
catch (exception e)
  ? e.code, e.message
endtry
try
  tv.checkedImage = "picture red.ico"
catch (exception e)
  ? e.code, e.message
endtry
? "kept", a.image, tv.checkedImage, px(27, 9)
* Check boxes are the tree's own state images: the unchecked box, the
* ticked one; the picture moves one image to the right.
b.checked = .T.
tv.checkBoxes = .T.
? "boxes", px(21, 9), px(27, 10), px(27, 27), px(43, 9)
tv.checkBoxes = .F.
? "off", px(27, 9)
* A checked picture fills the state list, check boxes stay off.
tv.checkedImage = "filename blue.ico"
? "state", tv.checkBoxes, px(27, 9), px(43, 9)
tv.checkBoxes = .T.
? "checked picture", px(27, 26), px(27, 9)
tv.checkedImage = ""
? "box again", px(27, 27), px(27, 9)
* imageSize remakes both lists at the new size, keeping every picture.
tv.imageSize = 32
? "32", tv.imageSize, px(35, 16), px(67, 16)
* With imageScaleToFont the font gives the size; imageSize stores wait.
tv.imageScaleToFont = .T.
tv.fontSize = 9
? tv.imageSize
tv.fontSize = 12
? tv.imageSize
tv.fontSize = 24
? tv.imageSize
tv.imageSize = 16
? tv.imageSize, px(43, 16)
f.close()

function px(x, y)
  local done
  done = TESTUI("pump")
  return TESTUI("pixel", tv, x, y)
