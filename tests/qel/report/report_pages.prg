* A listing of 60 rows, ten to a page: the frame asks for the next page of
* its template until the rows are done. Pages before startPage are laid out
* without output (their rows pass), the loop stops after endPage, and onPage
* fires for every page laid out.
SET SAFETY OFF
CREATE TABLE nums (n NUMERIC(4))
USE nums
FOR i = 1 TO 60
   APPEND BLANK
   REPLACE n WITH i
NEXT
USE
PUBLIC seen, lastPages
seen = 0
lastPages = ""
r = new PagedReport()
r.output = 2
r.outputFilename = "range.pdf"
r.startPage = 3
r.endPage = 4
? r.render(), r.reportPage, seen
* All pages: isLastPage() is false on each but the last.
seen = 0
r.startPage = 1
r.endPage = -1
r.outputFilename = "all.pdf"
? r.render(), r.reportPage, seen, lastPages
* endPage 0 prints nothing and succeeds.
r.endPage = 0
r.outputFilename = "none.pdf"
? r.render(), r.reportPage, FILE("none.pdf")
* Page template controls without a stream frame: one page.
s = new SinglePage()
s.output = 2
s.outputFilename = "single.pdf"
? s.render(), s.reportPage

CLASS PagedReport OF REPORT
   this.q = new Query()
   this.q.sql = "select * from nums"
   this.q.active = true
   this.PageTemplate1 = new PageTemplate(this)
   this.PageTemplate1.StreamFrame1 = new StreamFrame(this.PageTemplate1)
   with (this.PageTemplate1.StreamFrame1)
      width = 6000
      height = 3000
   endwith
   this.StreamSource1 = new StreamSource(this)
   this.StreamSource1.detailBand.height = 300
   this.StreamSource1.detailBand.Row = new Text(this.StreamSource1.detailBand)
   with (this.StreamSource1.detailBand.Row)
      width = 3000
      height = 280
      text = {||"Row " + ltrim(str(this.form.q.rowset.fields["N"].value))}
   endwith
   this.onPage = {||CountPage(this)}
   this.firstPageTemplate = this.form.PageTemplate1
   this.PageTemplate1.nextPageTemplate = this.form.PageTemplate1
   this.form.PageTemplate1.StreamFrame1.streamSource = this.form.StreamSource1
   this.form.StreamSource1.rowset = this.form.q.rowset
ENDCLASS

CLASS SinglePage OF REPORT
   this.PageTemplate1 = new PageTemplate(this)
   this.PageTemplate1.Heading = new Text(this.PageTemplate1)
   this.PageTemplate1.Heading.text = "Only page"
   this.PageTemplate1.Heading.width = 3000
   this.firstPageTemplate = this.PageTemplate1
ENDCLASS

FUNCTION CountPage(report)
   seen = seen + 1
   lastPages = lastPages + IIF(report.isLastPage(), "L", "-")
RETURN .T.
