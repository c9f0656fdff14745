* NEW SubForm(parent[, name]): the parent is required and must be able to
* hold a subform (a form, or an open form's name); a container control, a
* plain object or a number is refused with 127. The second argument names it
* by the rule of control names, and the parent property answers the form.
f = NEW Form()
c = NEW Container(f)
tries = {"NEW SubForm()", "NEW SubForm(f, 'a', 'b')", "NEW SubForm(c)", ;
  "NEW SubForm(NEW Object())", "NEW SubForm(5)", "NEW SubForm('nosuchform')"}
FOR i = 1 TO ALEN(tries)
   t = tries[i]
   TRY
      s = &t
      ? t, "->", s.className
   CATCH (Exception e)
      ? t, "->", e.code, e.message
   ENDTRY
ENDFOR
s = NEW SubForm(f)
? s.className, s.clientEdge, s.parent == f, TYPE("f.parent")
s = NEW SubForm(f, "inner")
? s.text
s = NEW SubForm(f, "SubForm")
? s.text
