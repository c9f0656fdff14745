* A stream source over a master rowset with a detail: each master row
* renders once for each of its detail rows; with the application's
* detailNavigationOverride set the report walks the master's rows alone.
SET SAFETY OFF
CREATE TABLE cust (id NUMERIC(3), name CHAR(8))
INSERT INTO cust VALUES (1, "Ann")
INSERT INTO cust VALUES (2, "Bob")
CREATE TABLE orders (cid NUMERIC(3), item CHAR(8))
INSERT INTO orders VALUES (1, "pen")
INSERT INTO orders VALUES (1, "ink")
INSERT INTO orders VALUES (2, "cup")
USE orders EXCLUSIVE
INDEX ON cid TAG cid
USE
FOR o = 0 TO 1
   _app.detailNavigationOverride = o
   r = new OrderReport()
   r.output = 4
   r.outputFilename = "orders" + ltrim(str(o)) + ".htm"
   ? o, r.render()
   r.release()
NEXT

CLASS OrderReport OF REPORT
   this.m = new Query()
   this.m.sql = "select * from cust"
   this.m.active = true
   this.d = new Query()
   this.d.sql = "select * from orders"
   this.d.active = true
   this.d.rowset.indexName = "CID"
   this.d.rowset.masterRowset = this.m.rowset
   this.d.rowset.masterFields = "ID"
   this.PageTemplate1 = new PageTemplate(this)
   this.PageTemplate1.StreamFrame1 = new StreamFrame(this.PageTemplate1)
   with (this.PageTemplate1.StreamFrame1)
      width = 6000
      height = 6000
   endwith
   this.StreamSource1 = new StreamSource(this)
   this.StreamSource1.detailBand.height = 300
   this.StreamSource1.detailBand.Row = new Text(this.StreamSource1.detailBand)
   with (this.StreamSource1.detailBand.Row)
      width = 3000
      height = 280
      text = {||trim(this.form.m.rowset.fields["NAME"].value) + "/" + trim(this.form.d.rowset.fields["ITEM"].value)}
   endwith
   this.firstPageTemplate = this.form.PageTemplate1
   this.form.PageTemplate1.StreamFrame1.streamSource = this.form.StreamSource1
   this.form.StreamSource1.rowset = this.form.m.rowset
ENDCLASS
