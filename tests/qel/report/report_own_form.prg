* FORM in a report's own method names the report, as it names the form in
* a form's method and the report in its elements' handlers.
r = NEW OwnReport()
? r.who() == r, r.whoType()
r.PageTemplate1 = NEW PageTemplate(r)
r.PageTemplate1.t = NEW Text(r.PageTemplate1)
? r.PageTemplate1.t.form == r

CLASS OwnReport OF REPORT
   FUNCTION who
   RETURN form
   FUNCTION whoType
   RETURN form.className
ENDCLASS
