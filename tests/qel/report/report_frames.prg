* How a stream source fills its frames: maxRows rows at most in each, a
* group header repeated at the top of every frame that continues its group
* (headerEveryFrame), and beginNewFrame from an event handler starting the
* next band in a new frame.
SET SAFETY OFF
CREATE TABLE items (grp CHAR(1), n NUMERIC(3))
USE items
FOR i = 1 TO 7
   APPEND BLANK
   REPLACE grp WITH IIF(i <= 5, "A", "B"), n WITH i
NEXT
USE
PUBLIC breakAt
breakAt = 0
r = new FrameReport()
r.output = 2
r.outputFilename = "max.pdf"
r.StreamSource1.maxRows = 3
? r.render(), r.reportPage
r.StreamSource1.maxRows = 0
r.StreamSource1.Group1.headerEveryFrame = .T.
r.PageTemplate1.StreamFrame1.height = 4 * 300
r.outputFilename = "repeat.pdf"
? r.render(), r.reportPage
r.StreamSource1.Group1.headerEveryFrame = .F.
r.PageTemplate1.StreamFrame1.height = 6000
breakAt = 2
r.outputFilename = "break.pdf"
? r.render(), r.reportPage

CLASS FrameReport OF REPORT
   this.q = new Query()
   this.q.sql = "select * from items"
   this.q.active = true
   this.PageTemplate1 = new PageTemplate(this)
   this.PageTemplate1.StreamFrame1 = new StreamFrame(this.PageTemplate1)
   with (this.PageTemplate1.StreamFrame1)
      width = 6000
      height = 6000
   endwith
   this.StreamSource1 = new StreamSource(this)
   this.StreamSource1.Group1 = new Group(this.StreamSource1)
   this.StreamSource1.Group1.groupBy = "GRP"
   this.StreamSource1.Group1.headerBand.height = 300
   this.StreamSource1.Group1.headerBand.Title = new Text(this.StreamSource1.Group1.headerBand)
   with (this.StreamSource1.Group1.headerBand.Title)
      width = 3000
      height = 280
      text = {||"Group " + this.form.q.rowset.fields["GRP"].value}
   endwith
   this.StreamSource1.detailBand.height = 300
   this.StreamSource1.detailBand.Row = new Text(this.StreamSource1.detailBand)
   with (this.StreamSource1.detailBand.Row)
      left = 300
      width = 3000
      height = 280
      text = {||"Item " + ltrim(str(this.form.q.rowset.fields["N"].value))}
   endwith
   this.StreamSource1.detailBand.onRender = {||BreakAfter()}
   this.firstPageTemplate = this.form.PageTemplate1
   this.PageTemplate1.nextPageTemplate = this.form.PageTemplate1
   this.form.PageTemplate1.StreamFrame1.streamSource = this.form.StreamSource1
   this.form.StreamSource1.rowset = this.form.q.rowset
ENDCLASS

* The detail band of item breakAt asks that the next band begin a new frame.
FUNCTION BreakAfter
   IF r.q.rowset.fields["N"].value == breakAt
      r.StreamSource1.beginNewFrame()
   ENDIF
RETURN .T.
