* A page template's background picture: written with the HTML page, left
* out of printed pages; a text that names no picture raises 233 and keeps
* the picture before. The report's scale font is its Font's.
SET SAFETY OFF
r = NEW Report()
? r.scaleFontSize, r.scaleFontBold, LEN(r.scaleFontName) > 0
r.scaleFontSize = 12
? r.scaleFontSize
r.PageTemplate1 = NEW PageTemplate(r)
r.PageTemplate1.Heading = NEW Text(r.PageTemplate1)
r.PageTemplate1.Heading.text = "Cover"
r.PageTemplate1.background = "filename logo.bmp"
TRY
   r.PageTemplate1.background = "filename missing.bmp"
CATCH (Exception e)
   ? e.code, r.PageTemplate1.background
ENDTRY
r.firstPageTemplate = r.PageTemplate1
r.output = 4
r.outputFilename = "cover.htm"
? r.render()
r.output = 2
r.outputFilename = "cover.pdf"
? r.render()
