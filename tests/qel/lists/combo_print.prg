* A printed form shows a drop-down combo box as its chosen item (the first
* item while none is chosen) and a simple one as its chosen item above
* its list of items.
SET PRINTER TO combo.pdf
f = NEW Form()
f.metric = 6
f.move(0, 0, 400, 300)
f.pick = NEW ComboBox(f)
f.pick.move(10, 10, 150, 24)
f.pick.style = 2
f.pick.dataSource = "list Apple,Banana,Cherry"
f.pick.value = "Banana"
f.drop = NEW ComboBox(f)
f.drop.move(200, 10, 150, 24)
f.drop.style = 1
f.drop.dataSource = "list Damson,Elder"
f.plain = NEW ComboBox(f)
f.plain.move(10, 60, 150, 120)
f.plain.style = 0
f.plain.dataSource = "list Fig,Grape,Hazel"
f.plain.value = "Grape"
f.open()
? f.print()
f.close()
