* A report of a table grouped by city: each city's header, its rows, and a
* footer with the city's sum and count; the report group's footer holds the
* grand total. Printed into a PDF file.
SET SAFETY OFF
CREATE TABLE people (name CHAR(10), city CHAR(8), amount NUMERIC(6,2))
USE people
APPEND BLANK
REPLACE name WITH "Ann", city WITH "Oslo", amount WITH 10
APPEND BLANK
REPLACE name WITH "Bob", city WITH "Oslo", amount WITH 20
APPEND BLANK
REPLACE name WITH "Cid", city WITH "Rome", amount WITH 5
USE
r = new CityReport()
r.output = 2
r.outputFilename = "cities.pdf"
? r.render()
? r.reportPage, r.isLastPage()
? r.StreamSource1.Group1.groupBy, r.StreamSource1.Group1.parent.className

CLASS CityReport OF REPORT
   this.q = new Query()
   this.q.sql = "select * from people"
   this.q.active = true
   this.PageTemplate1 = new PageTemplate(this)
   this.PageTemplate1.StreamFrame1 = new StreamFrame(this.PageTemplate1)
   with (this.PageTemplate1.StreamFrame1)
      left = 0
      top = 0
      width = 8000
      height = 9000
   endwith
   this.StreamSource1 = new StreamSource(this)
   this.StreamSource1.Group1 = new Group(this.StreamSource1)
   this.StreamSource1.Group1.groupBy = "CITY"
   with (this.StreamSource1.Group1.headerBand)
      height = 300
   endwith
   this.StreamSource1.Group1.headerBand.Title = new Text(this.StreamSource1.Group1.headerBand)
   with (this.StreamSource1.Group1.headerBand.Title)
      width = 4000
      height = 280
      text = {||"City " + trim(this.form.q.rowset.fields["CITY"].value)}
   endwith
   this.StreamSource1.detailBand.height = 300
   this.StreamSource1.detailBand.Name1 = new Text(this.StreamSource1.detailBand)
   with (this.StreamSource1.detailBand.Name1)
      left = 300
      width = 3000
      height = 280
      text = {||trim(this.form.q.rowset.fields["NAME"].value) + " " + ltrim(str(this.form.q.rowset.fields["AMOUNT"].value, 6, 2))}
   endwith
   this.StreamSource1.Group1.footerBand.height = 300
   this.StreamSource1.Group1.footerBand.Total = new Text(this.StreamSource1.Group1.footerBand)
   with (this.StreamSource1.Group1.footerBand.Total)
      width = 5000
      height = 280
      text = {||"Sum " + ltrim(str(this.form.StreamSource1.Group1.agSum({||this.parent.rowset.fields["AMOUNT"].value}), 8, 2)) + " of " + ltrim(str(this.form.StreamSource1.Group1.agCount({||this.parent.rowset.fields["AMOUNT"].value})))}
   endwith
   this.reportGroup.footerBand.height = 300
   this.reportGroup.footerBand.Grand = new Text(this.reportGroup.footerBand)
   with (this.reportGroup.footerBand.Grand)
      width = 5000
      height = 280
      text = {||"Total " + ltrim(str(this.form.reportGroup.agSum({||this.parent.q.rowset.fields["AMOUNT"].value}), 8, 2))}
   endwith
   this.firstPageTemplate = this.form.PageTemplate1
   this.form.PageTemplate1.StreamFrame1.streamSource = this.form.StreamSource1
   this.form.StreamSource1.rowset = this.form.q.rowset
ENDCLASS
