* The Image's context menu (its dialogs answered by the script): save
* writes the picture's own file, open shows another file (dataSource stays
* what the program gave); a disabled Image shows no menu. A form's web page
* holds an image cell for a BMP picture and none for a PNG one.
f = NEW Form("Pictures")
f.metric = 6
f.move(0, 0, 300, 200)
i = NEW Image(f)
i.left = 10
i.top = 10
i.width = 120
i.height = 80
i.dataSource = "filename logo.bmp"
i.enabled = .T.
f.open()
done = TESTUI("rclick", i, 20, 20)
? "saved      ", FileText("saved.bmp") == FileText("logo.bmp")
done = TESTUI("rclick", i, 20, 20)
done = TESTUI("rclick", i, 20, 20)
? "opened     ", FileText("again.png") == FileText("logo.png"), RIGHT(i.dataSource, 8)
* A PNG picture has no place on a page.
? TESTUI("command", f, 2022)
? "png cell   ", "logo" $ PageText("page.htm")
i.dataSource = "filename logo.bmp"
? TESTUI("command", f, 2022)
? "bmp cell   ", "<IMG SRC = " + CHR(34) + "logo.bmp" $ PageText("page2.htm")
i.enabled = .F.
done = TESTUI("rclick", i, 20, 20)
f.close()

FUNCTION FileText(cName)
   LOCAL h, c
   h = FOPEN(cName)
   c = FREAD(h, 100000)
   FCLOSE(h)
RETURN c

FUNCTION PageText(cName)
   LOCAL h, c
   c = ""
   h = FOPEN(cName)
   DO WHILE .NOT. FEOF(h)
      c = c + FGETS(h)
   ENDDO
   FCLOSE(h)
RETURN c
