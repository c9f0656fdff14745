* A control made without a place has its class's default size, and its
* width and height read it back before and after its window exists.
f = NEW Form()
a = {"EntryField", "PushButton", "CheckBox", "RadioButton", "Text", "TextLabel", "Editor", "Container"}
c = NEW Array()
FOR i = 1 TO ALEN(a)
   n = a[i]
   o = NEW &n.(f)
   c.add(o)
   ? n, o.width, o.height
NEXT
f.open()
FOR i = 1 TO ALEN(c)
   ?? STR(c[i].width, 6, 2), STR(c[i].height, 6, 2)
NEXT
f.close()
