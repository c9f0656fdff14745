* A report printed on its printer: printerSource 1 takes the default
* printer, and the report's printer then names it with printerSource 2; the
* document goes to the spool folder under the report's title.
r = NEW Report()
r.title = "Spooled"
r.PageTemplate1 = NEW PageTemplate(r)
r.PageTemplate1.Line1 = NEW Text(r.PageTemplate1)
r.PageTemplate1.Line1.text = "On the default printer"
r.PageTemplate1.Line1.width = 4000
r.firstPageTemplate = r.PageTemplate1
r.printer.printerSource = 1
r.output = 1
? r.render(), r.printer.printerSource, r.printer.printerName
