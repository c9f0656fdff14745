* The font members of every control class that has them: a new control
* shows the control font of the settings ([DefaultFonts] Controls), each
* member reads back what was set, a face the machine lacks keeps its name,
* a size of zero or less is refused (192) and leaves the size; a form's
* scale font is the form window's own. The form prints in the faces it
* shows (read back with pdffonts in the check).
f = NEW Form("Faces")
f.metric = 6
f.move(0, 0, 400, 300)
classes = "TextLabel,Text,EntryField,PushButton,CheckBox,RadioButton,Editor"
n = 0
DO WHILE LEN(classes) > 0
   k = AT(",", classes)
   name = IIF(k = 0, classes, LEFT(classes, k - 1))
   classes = IIF(k = 0, "", SUBSTR(classes, k + 1))
   n = n + 1
   c = NEW &name.(f, "c" + LTRIM(STR(n)))
   ?? name, c.fontName, c.fontSize, c.fontBold, c.fontItalic, c.fontStrikeout, c.fontUnderline
   ?
   c.fontName = "DejaVu Sans"
   c.fontSize = 14
   c.fontBold = .T.
   c.fontItalic = .T.
   c.fontStrikeout = .T.
   c.fontUnderline = .T.
   ?? " ", c.fontName, c.fontSize, c.fontBold, c.fontItalic, c.fontStrikeout, c.fontUnderline
   ?
ENDDO
* A face the machine lacks: kept as it was set.
c.fontName = "No Such Face"
? c.fontName
* Sizes the font refuses.
FOR size = -2 TO 0 STEP 2
   TRY
      c.fontSize = size
   CATCH (Exception e)
      ? e.code, e.message
   ENDTRY
NEXT
? c.fontSize
? f.scaleFontName, f.scaleFontSize, f.scaleFontBold
* Printed in the faces on the screen: the settings' serif, and a bold sans.
plain = NEW TextLabel(f, "plain")
plain.move(10, 200, 200, 24)
plain.text = "Plain words"
heavy = NEW TextLabel(f, "heavy")
heavy.move(10, 240, 200, 24)
heavy.text = "Heavy words"
heavy.fontName = "DejaVu Sans"
heavy.fontBold = .T.
f.open()
? f.print()
f.close()
