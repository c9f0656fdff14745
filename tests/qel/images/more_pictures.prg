* RESTORE IMAGE shows the further kinds of picture file: a Windows
* metafile played at the size of its placeable box (200 x 100: a blue
* rounded rectangle and a blue pie outlined in green, a letter, a green
* line, white at the top left), an enhanced metafile (2 x 1 inches, its
* left half red), a fax TIFF coded with CCITT modified Huffman
* runs (black top left and bottom right) and an EPS file without a
* preview (the text of its comments, black on the window's paper).
ShowPicture("drawing.wmf", {; ? TESTUI("pixel", "active", 35, 30), TESTUI("pixel", "active", 145, 50), TESTUI("pixel", "active", 5, 5)})
ShowPicture("square.emf", {; ? TESTUI("pixel", "active", 40, 40), TESTUI("pixel", "active", 150, 40)})
ShowPicture("fax.tif", {; ? TESTUI("pixel", "active", 5, 5), TESTUI("pixel", "active", 50, 5), TESTUI("pixel", "active", 5, 20), TESTUI("pixel", "active", 50, 20)})
ShowPicture("chart.eps", {; ? TESTUI("pixel", "active", 0, 0)})

PROCEDURE ShowPicture(file, probes)
   RESTORE IMAGE FROM (file) TIMEOUT 1
   TESTUI("pump")
   ? TESTUI("windows")
   probes()
   done = TESTUI("advance", 1300)
   RETURN
