* A GIF whose left half is its transparent colour: on screen the form's
* background shows through there (its colorNormal's second colour, red),
* and the right half is the picture's green; beside the picture the
* background shows as well. A PNG whose left half has alpha 0 shows the
* background there the same way.
f = NEW Form()
f.metric = 6
f.colorNormal = "black/red"
f.move(0, 0, 200, 150)
i = NEW Image(f)
i.left = 10
i.top = 10
i.width = 40
i.height = 30
i.alignment = 1
i.dataSource = "filename half.gif"
f.open()
done = TESTUI("pump")
? "transparent", TESTUI("pixel", i, 5, 5)
? "green      ", TESTUI("pixel", i, 15, 5)
? "outside    ", TESTUI("pixel", i, 30, 25)
i.dataSource = "filename half.png"
done = TESTUI("pump")
? "png clear  ", TESTUI("pixel", i, 5, 5)
? "png blue   ", TESTUI("pixel", i, 15, 5)
f.close()
