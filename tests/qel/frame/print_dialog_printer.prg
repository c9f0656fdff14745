* File > Print asks through the application's printer: the print dialog
* starts on the printer the program chose (printerName "Text": the text
* printer, whose driver is TTY), and the printer picked in the dialog
* becomes the application's, printer source 2. An empty printerName is the
* default printer again; one that does not exist is 266 and changes nothing.
? "Hello printer"
p = _app.printer
? "[" + p.printerName + "]", p.printerSource, p.driverName
p.printerName = "Text"
? "[" + p.printerName + "]", p.printerSource, p.driverName, _PDRIVER
SET PRINTER TO out.txt
TESTUI("keys", "{CTRL-P}")
? TESTUI("status")
? "[" + p.printerName + "]", p.printerSource, p.driverName
SET PRINTER TO out.pdf
TESTUI("keys", "{CTRL-P}")
? TESTUI("status")
? "[" + p.printerName + "]", p.printerSource, p.driverName
p.printerName = "Text"
p.printerName = ""
? "[" + p.printerName + "]", p.driverName, _PDRIVER
TRY
  p.printerName = "NoSuch"
CATCH (Exception x)
  ? x.code, "[" + p.printerName + "]", p.driverName
ENDTRY
