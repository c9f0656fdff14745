* A drill-down report written as HTML: the summary pass shows each city's
* header as a link to its anchor, the final pass each city's header again
* with the anchor before its rows.
SET SAFETY OFF
CREATE TABLE people (name CHAR(10), city CHAR(8))
USE people
APPEND BLANK
REPLACE name WITH "Ann", city WITH "Oslo"
APPEND BLANK
REPLACE name WITH "Bob", city WITH "Oslo"
APPEND BLANK
REPLACE name WITH "Cid", city WITH "Rome"
USE
r = new DrillReport()
r.output = 4
r.outputFilename = "drill.htm"
? r.render(), r.reportPage

CLASS DrillReport OF REPORT
   this.q = new Query()
   this.q.sql = "select * from people"
   this.q.active = true
   this.PageTemplate1 = new PageTemplate(this)
   this.PageTemplate1.StreamFrame1 = new StreamFrame(this.PageTemplate1)
   with (this.PageTemplate1.StreamFrame1)
      width = 8000
      height = 9000
   endwith
   this.StreamSource1 = new StreamSource(this)
   this.StreamSource1.Group1 = new Group(this.StreamSource1)
   this.StreamSource1.Group1.groupBy = "CITY"
   this.StreamSource1.Group1.drillDown = 2
   this.StreamSource1.Group1.headerBand.height = 300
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
      text = {||"Person " + trim(this.form.q.rowset.fields["NAME"].value)}
   endwith
   this.firstPageTemplate = this.form.PageTemplate1
   this.form.PageTemplate1.StreamFrame1.streamSource = this.form.StreamSource1
   this.form.StreamSource1.rowset = this.form.q.rowset
ENDCLASS
