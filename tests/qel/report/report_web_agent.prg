* Started as a web-server agent (-PW1) what the program shows goes nowhere:
* its standard output stays empty, and the development environment writes the
* web output's page to outputFilename (its check reads the file).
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
r.outputFilename = "agent.htm"
r.output = 5
x = r.render()
? "after", x
