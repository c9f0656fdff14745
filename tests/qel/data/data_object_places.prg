* The place of a Session or Database in a container: left, top, width and
* height are stored; name is the parent's member that holds the object,
* lower-cased, and read-only.
s = NEW Session()
d = NEW Database()
? s.left, s.width, d.top, d.height, "[" + s.name + "]", "[" + d.name + "]", s.parent == NULL
s.left = 10
s.top = 20.5
d.width = 30
d.height = 40
? s.left, s.top, d.width, d.height
holder = NEW Object()
holder.MySession = s
holder.mainDb = d
s.parent = holder
d.parent = holder
? s.name, d.name, s.parent == holder
TRY
   d.name = "other"
CATCH (Exception e)
   ? "name", e.code
ENDTRY
