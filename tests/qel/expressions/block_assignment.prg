* An expression code block holds one expression, and assignment is a
* statement: text after the expression is refused (97), never dropped, so
* no block answers the old value while assigning nothing.
n = 1
o = NEW Object()
o.x = 1
texts = {"{|| n := 5}", "{|| n := n + 1}", "{|| a := 1, c := a + 1}", ;
  "{|| o.x := 3}", "{|| newname := 1}", "{|| 1, 2}", "{|v| v 7}", ;
  "{|| n = 5}", "{|| (n := 5)}", "{|| n + 1 ;}", "{|| n; n := 5}"}
FOR i = 1 TO ALEN(texts)
   t = texts[i]
   TRY
      b = &t
      ? t, "->", b()
   CATCH (Exception e)
      ? t, "->", e.code, e.message
   ENDTRY
ENDFOR
? n, o.x, TYPE("newname"), TYPE("a"), TYPE("c")
* An expression given as text is held to the same rule.
? TYPE("n := 5"), TYPE("(n := 5)")
* Statement blocks do assign: an existing variable and a property; := to a
* missing name is error 167, = creates it for the block's run.
s = {; n := 5}
s()
p = {; o.x := 3}
p()
? n, o.x
q = {; missing := 1}
TRY
   q()
CATCH (Exception e)
   ? "missing:", e.code, TYPE("missing")
ENDTRY
r = {; made = 1; ? "made:", made}
r()
