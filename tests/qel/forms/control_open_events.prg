* Opening a form: the form hears onOpen first, then each control in tab
* order, a Container's own controls right after it; a control's handler
* that asks the form to close lets the other controls open, and the form
* closes once it is open.
PUBLIC f
f = NEW Form()
f.onOpen = {; ? "form open"}
e = NEW EntryField(f)
e.onOpen = {; ? "entry open"}
c = NEW Container(f)
c.onOpen = {; ? "container open"}
t = NEW Text(c)
t.onOpen = {; ? "text in the container open"}
b = NEW PushButton(f)
b.onOpen = {; ? "button open"}
f.open()
f.close()
? "a handler closes the form"
e.onOpen = {; f.close()}
f.open()
? f.hWnd == 0
