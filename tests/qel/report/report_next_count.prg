* A grouped report whose group headers show their group's sum reads each
* group ahead once: the rowset's next calls stay within twice the rows
* plus the groups, so no page reads the table again from its start.
SET SAFETY OFF
CREATE TABLE nc (grp NUMERIC(5), qty NUMERIC(8))
USE nc EXCLUSIVE
FOR i = 1 TO 300
   APPEND BLANK
   REPLACE grp WITH INT((i - 1) / 10), qty WITH i
NEXT
USE
PUBLIC nexts
nexts = 0
r = new CountReport()
r.q.rowset.onNavigate = {|how, n| CountMove(how)}
r.output = 4
r.outputFilename = "counted.htm"
? r.render(), r.reportPage > 1
? "next calls", nexts, nexts >= 300, nexts <= 2 * 300 + 30

FUNCTION CountMove(how)
   IF how == 1
      nexts = nexts + 1
   ENDIF
RETURN .T.

CLASS CountReport OF REPORT
   this.q = new Query()
   this.q.sql = "select * from nc"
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
