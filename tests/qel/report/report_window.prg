* A report on the screen: render() with the default output opens a viewer
* form on the frame whose ReportViewer shows page 1; the form's page
* commands show the next and the previous page (rendered again from the
* report's start) and say which of them can run; a second render() only
* paints again; releasing the report closes its viewer form.
* Each step's line is kept and printed at the end: the snapshots hold the
* whole frame, and its output window must not change between them. The
* first two pages are compared with their stored pictures.
SET SAFETY OFF
CREATE TABLE nums (n NUMERIC(4))
USE nums
FOR i = 1 TO 25
   APPEND BLANK
   REPLACE n WITH i
NEXT
USE
PUBLIC rendered
rendered = 0
lines = new Array()
r = new NumReport()
lines.add(str(r.output) + " " + iif(r.render(), "true", "false"))
TESTUI("pump")
v = r.reportViewer
lines.add(v.className + " " + iif(v.ref == r, "ref", "other") + " " + v.form.text + " " + iif(TESTUI("shown", v), "shown", "hidden"))
lines.add("page " + str(r.reportPage, 2) + iif(r.isLastPage(), " last ", " ") + TESTUI("update", v.form, 2120) + " " + TESTUI("update", v.form, 2121) + str(rendered, 3))
TESTUI("snapshot", v, "page1.png")
TESTUI("command", v.form, 2121)
lines.add("page " + str(r.startPage, 2) + str(r.reportPage, 2) + " " + TESTUI("update", v.form, 2120) + " " + TESTUI("update", v.form, 2122) + str(rendered, 3))
TESTUI("snapshot", v, "page2.png")
lines.add("pages differ " + iif(TESTUI("compare", "page1.png", "page2.png", 16) > 0, "yes", "no"))
* Both pages as their stored pictures (at most one pixel in 200 off).
lines.add("pictures " + iif(TESTUI("compare", "page1.png", "golden_page1.png", 16) <= 3900, "page 1", "not page 1") + ;
   " " + iif(TESTUI("compare", "page2.png", "golden_page2.png", 16) <= 3900, "page 2", "not page 2"))
TESTUI("command", v.form, 2121)
lines.add("page " + str(r.reportPage, 2) + iif(r.isLastPage(), " last ", " ") + TESTUI("update", v.form, 2121) + str(rendered, 3))
* Back a page, and to the first: each time the report runs again from its
* start up to the page asked for.
TESTUI("command", v.form, 2120)
lines.add("previous page " + str(r.startPage, 2) + str(r.reportPage, 2) + iif(r.isLastPage(), " last", "") + str(rendered, 3))
TESTUI("command", v.form, 2122)
TESTUI("snapshot", v, "again.png")
lines.add("first page again " + str(r.startPage, 2) + str(r.reportPage, 2) + str(TESTUI("compare", "page1.png", "again.png", 16), 4) + str(rendered, 3))
* Shown already: the viewer paints again, the report is not run anew.
lines.add("render again " + iif(r.render(), "true", "false"))
TESTUI("pump")
lines.add("painted" + str(r.reportPage, 2) + str(rendered, 3))
* Assigning the output makes the next paint render the page again.
r.output = 3
r.render()
TESTUI("pump")
lines.add("output assigned" + str(r.reportPage, 2) + str(rendered, 3))
f = v.form
r.release()
TESTUI("pump")
lines.add("released " + iif(TESTUI("shown", f), "shown", "closed") + " " + iif(empty(v.ref), "no ref", "ref"))
FOR i = 1 TO lines.size
   ? lines[i]
NEXT

CLASS NumReport OF REPORT
   this.q = new Query()
   this.q.sql = "select * from nums"
   this.q.active = true
   this.title = "Numbers"
   this.onPage = class::CountPage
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

   FUNCTION CountPage
      rendered = rendered + 1
      RETURN
ENDCLASS
