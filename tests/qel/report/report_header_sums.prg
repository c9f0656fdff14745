* A group header that shows its group's sum reads ahead over the group's
* rows and goes back to its first row: each group's rows follow its header.
SET SAFETY OFF
CREATE TABLE rb (grp NUMERIC(5), qty NUMERIC(8))
USE rb EXCLUSIVE
FOR i = 1 TO 12
   APPEND BLANK
   REPLACE grp WITH INT((i - 1) / 5), qty WITH i
NEXT
USE
r = new SumReport()
r.output = 4
r.outputFilename = "sums.htm"
? r.render(), r.reportPage

CLASS SumReport OF REPORT
   this.q = new Query()
   this.q.sql = "select * from rb"
   this.q.active = true
   this.PageTemplate1 = new PageTemplate(this)
   this.PageTemplate1.StreamFrame1 = new StreamFrame(this.PageTemplate1)
   with (this.PageTemplate1.StreamFrame1)
      width = 9000
      height = 13000
   endwith
   this.StreamSource1 = new StreamSource(this)
   this.StreamSource1.Group1 = new Group(this.StreamSource1)
   this.StreamSource1.Group1.groupBy = "GRP"
   this.StreamSource1.Group1.headerBand.height = 250
   this.StreamSource1.Group1.headerBand.Sum = new Text(this.StreamSource1.Group1.headerBand)
   with (this.StreamSource1.Group1.headerBand.Sum)
      width = 4000
      height = 240
      text = {||"Group sum " + ltrim(str(this.form.StreamSource1.Group1.agSum({||this.parent.rowset.fields["QTY"].value})))}
   endwith
   this.StreamSource1.detailBand.height = 250
   this.StreamSource1.detailBand.Qty1 = new Text(this.StreamSource1.detailBand)
   with (this.StreamSource1.detailBand.Qty1)
      width = 2000
      height = 240
      text = {||ltrim(str(this.form.q.rowset.fields["QTY"].value))}
   endwith
   this.firstPageTemplate = this.form.PageTemplate1
   this.PageTemplate1.nextPageTemplate = this.form.PageTemplate1
   this.form.PageTemplate1.StreamFrame1.streamSource = this.form.StreamSource1
   this.form.StreamSource1.rowset = this.form.q.rowset
ENDCLASS
