* Web output run in the development environment: the page goes to the file
* that outputFilename names (no content type: it is no server's answer), so
* that it can be looked at; standard output gets only what the program shows.
* A web output without a file name is refused before anything is rendered.
SET SAFETY OFF
CREATE TABLE nums (n NUMERIC(4))
USE nums
APPEND BLANK
REPLACE n WITH 7
USE
? "before"
r = new Report()
r.PageTemplate1 = new PageTemplate(r)
r.PageTemplate1.StreamFrame1 = new StreamFrame(r.PageTemplate1)
r.PageTemplate1.StreamFrame1.width = 4000
r.PageTemplate1.StreamFrame1.height = 2000
r.src = new StreamSource(r)
r.src.detailBand.height = 300
r.src.detailBand.Row = new Text(r.src.detailBand)
r.src.detailBand.Row.width = 2000
r.q = new Query()
r.q.sql = "select * from nums"
r.q.active = true
r.src.detailBand.Row.text = {||"Row " + ltrim(str(this.form.q.rowset.fields["N"].value))}
r.firstPageTemplate = r.PageTemplate1
r.PageTemplate1.StreamFrame1.streamSource = r.src
r.src.rowset = r.q.rowset
r.output = 5
TRY
  r.render()
CATCH (exception e)
  ? "no file name", e.code
ENDTRY
r.outputFilename = "web.htm"
x = r.render()
? "after", x, FILE("web.htm"), FILE("stdout")
h = FOPEN("web.htm")
DO WHILE .NOT. FEOF(h)
  ? FGETS(h)
ENDDO
FCLOSE(h)
