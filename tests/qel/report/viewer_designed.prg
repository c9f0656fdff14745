* A ReportViewer on a form being designed: the report it shows is no
* design value, so ref is read-only there (282); on a running form it takes
* a report. On a report page a viewer keeps pageno and anchor in the saved
* source, and the class made again has them.
SET DESIGN ON
SET SAFETY OFF
MODIFY FORM pad.wfm
f = TESTUI("designed")
TESTUI("tool", "ReportViewer")
TESTUI("click", f, 40, 40)
b = TESTUI("selected", f)
v = f.&b
r = NEW Report()
TRY
   v.ref = r
   ? "assigned in design"
CATCH (Exception e)
   ? "designed:", e.code, e.message, EMPTY(v.ref)
ENDTRY
f.close()
g = NEW Form()
w = NEW ReportViewer(g)
w.ref = r
? "running:", w.ref == r
r.release()
CREATE REPORT pv
p = TESTUI("reportdesigner", "place", "ReportViewer", 300, 60)
p.pageno = 2
TESTUI("command", 2020)
h = FOPEN("pv.rep")
DO WHILE .NOT. FEOF(h)
   s = LTRIM(FGETS(h))
   IF "REPORTVIEWER" $ UPPER(s) .OR. s = "pageno" .OR. s = "anchor"
      ? s
   ENDIF
ENDDO
FCLOSE(h)
SET PROCEDURE TO pv.rep ADDITIVE
q = NEW pvReport()
? "made again:", q.PAGETEMPLATE1.REPORTVIEWER1.pageno, q.PAGETEMPLATE1.REPORTVIEWER1.anchor
