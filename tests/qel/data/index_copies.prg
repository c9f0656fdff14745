* COPY TAG writes a tag's key (and its uniqueness) into a single-index file
* and COPY INDEXES makes open single-index files tags of a multi-tag file;
* neither moves the record, changes the order or leaves a new file open.
USE people EXCLUSIVE
INDEX ON name TAG name UNIQUE
INDEX ON age TAG age FOR age > 30
GO 2
COPY TAG name TO names
? "tag:", FILE("names.ndx"), TAGCOUNT(), ORDER(), RECNO()
COPY TAG age TO ages
SET INDEX TO names, ages
? "ndx:", TAGCOUNT(), ORDER(), KEY(), UNIQUE(), KEY(4), FOR(4)
GO TOP
? name
* The copy of AGE has no FOR condition: every record is in it.
SET ORDER TO ages
COUNT TO n
? n, "[" + FOR() + "]"
SET ORDER TO TAG age
GO 3
COPY INDEXES names, ages TO other
? "indexes:", FILE("other.mdx"), TAGCOUNT(), ORDER(), RECNO()
COPY INDEXES ages
? "production:", TAGCOUNT(), TAG(5), TAGNO("AGES")
SET INDEX TO other
? "other:", TAGCOUNT(), TAG(4), TAG(5), UNIQUE(4), MDX(2)
TRY
   COPY INDEXES names
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   COPY TAG nosuch TO x
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
USE
