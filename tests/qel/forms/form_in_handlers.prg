* FORM inside a handler names the form of the object whose event runs: a
* control's codeblock or procedure, a menu item's, the form's own; outside
* any handler there is none. Menus, menu bars and pop-ups answer their form
* (read-only) and their parent.
f = NEW Form("Orders")
f.text = "Orders"
b = NEW PushButton(f, "B1")
b.onClick = {; ? "button", form.text}
b.onClick()
e = NEW PushButton(f, "INNER")
e.onClick = InnerClick
e.onClick()
f.onOpen = FormOpen
f.onOpen()
m = NEW MenuBar(f, "ROOT")
mm = NEW Menu(m, "FILE")
mm.onClick = {; ? "menu", form.text}
mm.onClick()
p = NEW Popup(f, "POP")
? mm.form.text, mm.parent.className, m.form.text, m.parent.className, p.form.text, p.parent.className
g = NEW Form()
g.text = "Other"
* A handler of another form's control sees that form.
h = NEW PushButton(g, "B2")
h.onClick = {; ? "other", form.text}
h.onClick()
b.onClick()
? TYPE("form")
TRY
   mm.form = g
CATCH (Exception x)
   ? x.code
ENDTRY
f.release()
g.release()

PROCEDURE InnerClick
   ? "procedure", form.text, this.name
RETURN

PROCEDURE FormOpen
   ? "form", form.text, form == this
RETURN
