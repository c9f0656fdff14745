* A report written as an HTML file: one page head, then a table for each
* report page; the same report as the CGI response goes to standard output
* after what the program printed.
SET SAFETY OFF
CREATE TABLE nums (n NUMERIC(4))
USE nums
FOR i = 1 TO 15
   APPEND BLANK
   REPLACE n WITH i
NEXT
USE
r = new WebReport()
r.output = 4
r.outputFilename = "rows.htm"
? r.render(), r.reportPage, FILE("rows.htm")
* A folder that is not there, or no name: nothing opened.
r.outputFilename = "nowhere/rows.htm"
TRY
   r.render()
CATCH (Exception e)
   ? e.code
ENDTRY
r.outputFilename = ""
TRY
   r.render()
CATCH (Exception e)
   ? e.code
ENDTRY
? r.isLastPage()

CLASS WebReport OF REPORT
   this.q = new Query()
   this.q.sql = "select * from nums"
   this.q.active = true
   this.title = "Numbers"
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
   this.firstPageTemplate = this.form.PageTemplate1
   this.PageTemplate1.nextPageTemplate = this.form.PageTemplate1
   this.form.PageTemplate1.StreamFrame1.streamSource = this.form.StreamSource1
   this.form.StreamSource1.rowset = this.form.q.rowset
ENDCLASS
