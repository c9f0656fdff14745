* The system printer: its properties follow the default printer's settings,
* its setters write the printing variables and the variables move it; what
* it holds decides the paper the PDF printer prints on.
SET SAFETY OFF
p = _app.printer
? p.className, p.driverName, p.portName, "[" + p.printerName + "]"
? p.orientation, p.paperSize, p.copies, p.resolution, p.pitch, p.pageLength
? _PDRIVER
p.orientation = 2
? _PORIENTATION
_PORIENTATION = "PORTRAIT"
? p.orientation
* No copies asked keeps 0 in the object; the variable cannot hold it.
p.copies = 0
? p.copies, _PCOPIES
_PCOPIES = 3
? p.copies
p.copies = 1
p.resolution = 2
? _PQUALITY
_PQUALITY = .T.
? p.resolution
p.pitch = 1
? _PPITCH
p.pitch = 3
p.pageLength = 60
? _PLENGTH
* Values out of range stop with 238 and change nothing.
TRY
  p.orientation = 5
CATCH (Exception x)
  ? x.code, p.orientation
ENDTRY
TRY
  p.copies = -1
CATCH (Exception x)
  ? x.code, p.copies
ENDTRY
TRY
  p.resolution = 9
CATCH (Exception x)
  ? x.code, p.resolution
ENDTRY
TRY
  p.pitch = 4
CATCH (Exception x)
  ? x.code, p.pitch
ENDTRY
TRY
  p.pageLength = 0
CATCH (Exception x)
  ? x.code, p.pageLength
ENDTRY
* Landscape prints wide pages.
p.orientation = 2
SET PRINTER TO wide.pdf
SET PRINTER ON
SET CONSOLE OFF
? "Wide"
SET CONSOLE ON
SET PRINTER OFF
CLOSE PRINTER
* The setup dialog chooses A4 on the default printer; a cancelled one
* changes nothing.
p.orientation = 1
? CHOOSEPRINTER(), p.paperSize, p.printerSource, "[" + p.printerName + "]"
? CHOOSEPRINTER("Setup"), p.paperSize
SET PRINTER TO a4.pdf
SET PRINTER ON
SET CONSOLE OFF
? "A4"
SET CONSOLE ON
SET PRINTER OFF
CLOSE PRINTER
TRY
  ? CHOOSEPRINTER(5)
CATCH (Exception x)
  ? x.code
ENDTRY
TRY
  ? p.choosePrinter(5)
CATCH (Exception x)
  ? x.code
ENDTRY
* Choosing the character printer moves the printer device onto it.
? p.choosePrinter("Pick"), _PDRIVER, p.printerSource, "[" + p.printerName + "]"
SET PRINTER TO pick.prn
??? "x"
CLOSE PRINTER
h = FOPEN("pick.prn")
? ITOH(ASC(FREAD(h, 1))), ITOH(ASC(FREAD(h, 1)))
FCLOSE(h)
* The dialog starts from what the printing variables set: OK keeps it.
_PORIENTATION = "LANDSCAPE"
? p.choosePrinter(), p.orientation, _PORIENTATION
QUIT
