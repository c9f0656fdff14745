* A 120 x 80 picture (four coloured quarters) in Images of 200 x 150 by
* alignment: 0 stretched over the whole control, 1 at its size at the top
* left, 2 centred, 3 scaled to 200 x 133 and centred, 4 the control made
* 120 x 80. Outside the picture the form shows.
f = NEW Form()
f.metric = 6
f.colorNormal = "black/white"
f.move(0, 0, 700, 400)
PUBLIC a
a = NEW Array(5)
FOR n = 0 TO 4
   a[n + 1] = NEW Image(f, "align" + LTRIM(STR(n)))
   a[n + 1].borderStyle = 3
   a[n + 1].left = 10 + (n % 3) * 220
   a[n + 1].top = 10 + INT(n / 3) * 170
   a[n + 1].width = 200
   a[n + 1].height = 150
   a[n + 1].alignment = n
   a[n + 1].dataSource = "filename logo.png"
NEXT
f.open()
done = TESTUI("pump")
? "stretched", Px(1, 50, 37), Px(1, 150, 37), Px(1, 50, 112), Px(1, 150, 112), Px(1, 199, 149)
? "top left ", Px(2, 0, 0), Px(2, 119, 79), Px(2, 120, 10), Px(2, 10, 80)
? "centred  ", Px(3, 39, 35), Px(3, 40, 35), Px(3, 159, 114), Px(3, 160, 114)
? "ratio    ", Px(4, 100, 7), Px(4, 0, 8), Px(4, 199, 140), Px(4, 100, 141)
? "fitted   ", a[5].width, a[5].height
f.close()

FUNCTION Px(n, nX, nY)
RETURN TESTUI("pixel", a[n], nX, nY)
