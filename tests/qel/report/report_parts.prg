* The report's parts as the language makes them: page templates and stream
* sources named on the report (unique names, or the one given, stored at
* once), the report's own group, and the errors of bad arguments.
SET SAFETY OFF
CREATE TABLE nums (n NUMERIC(4))
USE nums
APPEND BLANK
REPLACE n WITH 1
USE
r = NEW Report()
r.PageTemplate1 = NEW PageTemplate(r)
p = NEW PageTemplate(r)
? r.PageTemplate1.name, p.name, p.parent == r
s = NEW StreamSource(r, "src")
? r.src == s, s.name, s.parent == r, s.detailBand.className, s.maxRows
? NEW Group(r) == r.reportGroup
g = NEW Group(s)
? g.className, g.parent == s, g.name
TRY
   x = NEW PageTemplate()
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   x = NEW StreamSource(NEW Object())
CATCH (Exception e)
   ? e.code
ENDTRY
TRY
   s.maxRows = -1
CATCH (Exception e)
   ? e.code, s.maxRows
ENDTRY
TRY
   s.rowset = r
CATCH (Exception e)
   ? e.code
ENDTRY
f = NEW StreamFrame(p)
TRY
   f.streamSource = r
CATCH (Exception e)
   ? e.code, TYPE("f.streamSource")
ENDTRY
f.streamSource = s
? f.streamSource == s
* A data module the report loads gives its rowset to the first stream
* source when that has none.
dm = NEW DataModRef(r, "dm")
dm.filename = "dm/people"
dm.active = .T.
? r.src.rowset == dm.ref.rowset
* A source whose rowset goes away forgets it.
q = NEW Query()
q.sql = "select * from nums"
q.active = .T.
s2 = NEW StreamSource(r, "other")
s2.rowset = q.rowset
q.active = .F.
RELEASE q
? TYPE("s2.rowset")
