* A form saved as an HTML page (the form window's command 2022, its file
* dialog answered "page.htm"): the page's background is the second colour
* of colorNormal, the shown controls are laid out in control order (a
* hidden one and one of another page are left out) and named after the
* form's properties, and the record file it was made from is not left in
* the current folder. A cancelled dialog writes nothing.
f = NEW Form("Orders")
f.colorNormal = "WindowText/Red"
f.metric = 6
f.lblName = NEW TextLabel(f)
f.lblName.text = "Name"
f.lblName.move(8, 4, 80, 20)
f.box = NEW Container(f)
f.box.move(8, 30, 100, 40)
f.hidden = NEW TextLabel(f)
f.hidden.text = "Hidden"
f.hidden.visible = .F.
f.other = NEW TextLabel(f)
f.other.text = "Page two"
f.other.pageno = 2
f.open()
? TESTUI("command", f, 2022)
h = FOPEN("page.htm")
DO WHILE .NOT. FEOF(h)
   ? FGETS(h)
ENDDO
FCLOSE(h)
? FILE("temp1")
ERASE page.htm
? TESTUI("command", f, 2022), FILE("page.htm")
f.close()
