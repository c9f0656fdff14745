* A DataModRef loads a data module file: setting filename reads its data
* module classes and takes the first, active makes an instance whose queries
* open, and references that share take the instance already loaded.
SET SAFETY OFF
CREATE TABLE people (name CHAR(10), age NUMERIC(3))
INSERT INTO people VALUES ("ann", 25)
INSERT INTO people VALUES ("bob", 40)
INSERT INTO people VALUES ("cid", 35)
r = NEW DataModRef()
? r.className, r.active, r.filename, r.dataModClass
r.filename = "people"
? r.filename, r.dataModClass
r.active = .T.
? r.active, r.ref.className, r.ref.loaded, r.ref.name
? r.ref.people.rowset.count(), r.ref.rowset.fields["name"].value
* Another class of the file, derived from the first.
r2 = NEW DataModRef()
r2.filename = "people.dmd"
r2.dataModClass = "NamesModule"
r2.active = .T.
? r2.ref.className, r2.ref.people.rowset.count()
* Unshared references each get their own instance; shared ones one.
r3 = NEW DataModRef()
r3.filename = "people"
r3.active = .T.
? r3.ref == r.ref
s1 = NEW DataModRef()
s1.filename = "people"
s1.share = 1
s1.active = .T.
s2 = NEW DataModRef()
s2.filename = "people"
s2.share = 1
s2.active = .T.
? s1.ref == s2.ref
r.active = .F.
? r.active, TYPE("r.ref")
* A constructor that fails leaves the reference unloaded, and no error
* reaches the program.
b = NEW DataModRef()
b.filename = "broken"
? b.dataModClass
b.active = .T.
? b.active
* Errors: no file name, no class, a class that is no data module, a file
* with no data module class, a file that is not there.
e = NEW DataModRef()
TRY
   e.active = .T.
CATCH (Exception x)
   ? x.code, x.message
ENDTRY
e.filename = "people"
e.dataModClass = ""
TRY
   e.active = .T.
CATCH (Exception x)
   ? x.code, x.message
ENDTRY
e.filename = "broken"
e.dataModClass = "FormLike"
TRY
   e.active = .T.
CATCH (Exception x)
   ? x.code, x.message
ENDTRY
e.filename = "notes"
? e.filename, e.active
e.filename = "nosuch"
? e.filename
* A data module made by a program alone.
d = NEW DataModule()
? d.className, d.name, TYPE("d.rowset")
* A reference made with a parent is its member, under the name given (or
* one of its own).
o = NEW Object()
m = NEW DataModRef(o, "people")
m2 = NEW DataModRef(o)
? m.name, m2.name, o.people.className, o.datamodref.className
m.filename = "people"
m.active = .T.
? o.people.ref.people.rowset.count(), o.people.ref.parent.className
* The objects a module owns go with it, even where the program holds them;
* the others stay. The primary rowset is the first query's, not the stored
* procedure's.
w = NEW DataModRef()
w.filename = "own"
w.active = .T.
q = w.ref.people
o = w.ref.older
? q.rowset.count(), o.rowset.count(), w.ref.rowset.count()
w.active = .F.
? o.rowset.count()
TRY
   ? q.rowset.count()
CATCH (Exception x)
   ? x.code, x.message
ENDTRY
* A file in a source alias's folder is kept in its :alias:file form, and a
* name in that form is found through the alias.
a = NEW DataModRef()
a.filename = SET("DIRECTORY") + "/mods/stock.dmd"
? a.filename, a.dataModClass
a.filename = ":mods:stock"
? a.filename
a.active = .T.
? a.ref.people.rowset.count()
* A form without a rowset of its own takes the primary rowset of a module it
* loads; one that has a rowset keeps it.
f = NEW Form()
fm = NEW DataModRef(f, "dm")
fm.filename = "people"
fm.active = .T.
? f.rowset == fm.ref.rowset, f.rowset.count()
g = NEW Form()
keep = NEW Query()
keep.sql = "SELECT * FROM people WHERE age > 30"
keep.active = .T.
g.rowset = keep.rowset
gm = NEW DataModRef(g, "dm")
gm.filename = "people"
gm.active = .T.
? g.rowset == keep.rowset, g.rowset.count()
