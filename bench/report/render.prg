* A grouped report over a table of 10,000 records, a group break every 100
* records, two Texts in the detail band and an agSum in each group header
* and footer: records per second rendered into a PDF file (output 2), into
* an HTML file (output 4), and laid out without output (every page before
* startPage); the PDF's size.
SET SAFETY OFF
CREATE TABLE repbench (grp NUMERIC(5), name CHAR(20), qty NUMERIC(8))
USE repbench EXCLUSIVE
FOR i = 1 TO 10000
   APPEND BLANK
   REPLACE grp WITH INT((i - 1) / 100), name WITH "ITEM", qty WITH i
NEXT
USE
r = new BenchReport()
r.output = 2
r.outputFilename = "repbench.pdf"
t0 = SECONDS()
r.render()
t1 = SECONDS()
h = FOPEN("repbench.pdf")
size = FSEEK(h, 0, 2)
FCLOSE(h)
? "pdf records/s", INT(10000 / MAX(t1 - t0, 0.001)), "pages", r.reportPage, "bytes", size
r.output = 4
r.outputFilename = "repbench.htm"
t0 = SECONDS()
r.render()
t1 = SECONDS()
? "html records/s", INT(10000 / MAX(t1 - t0, 0.001)), "pages", r.reportPage
r.startPage = 1000000
t0 = SECONDS()
r.render()
t1 = SECONDS()
? "layout records/s", INT(10000 / MAX(t1 - t0, 0.001)), "pages", r.reportPage
r.release()
ERASE repbench.dbf
ERASE repbench.pdf
ERASE repbench.htm

CLASS BenchReport OF REPORT
   this.q = new Query()
   this.q.sql = "select * from repbench"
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
   this.StreamSource1.detailBand.Name1 = new Text(this.StreamSource1.detailBand)
   with (this.StreamSource1.detailBand.Name1)
      width = 3000
      height = 240
      text = {||trim(this.form.q.rowset.fields["NAME"].value)}
   endwith
   this.StreamSource1.detailBand.Qty1 = new Text(this.StreamSource1.detailBand)
   with (this.StreamSource1.detailBand.Qty1)
      left = 3200
      width = 2000
      height = 240
      text = {||ltrim(str(this.form.q.rowset.fields["QTY"].value))}
   endwith
   this.StreamSource1.Group1.footerBand.height = 250
   this.StreamSource1.Group1.footerBand.Total = new Text(this.StreamSource1.Group1.footerBand)
   with (this.StreamSource1.Group1.footerBand.Total)
      width = 4000
      height = 240
      text = {||"Total " + ltrim(str(this.form.StreamSource1.Group1.agSum({||this.parent.rowset.fields["QTY"].value})))}
   endwith
   this.firstPageTemplate = this.form.PageTemplate1
   this.PageTemplate1.nextPageTemplate = this.form.PageTemplate1
   this.form.PageTemplate1.StreamFrame1.streamSource = this.form.StreamSource1
   this.form.StreamSource1.rowset = this.form.q.rowset
ENDCLASS
