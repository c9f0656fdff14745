* The Index column of a structure listing marks the fields that are keys of
* an open index: a tag or .ndx on the field alone, the key fields of a .db
* index; a field inside a longer key expression is not marked.
CREATE TABLE ix (name CHAR(10), age NUMERIC(3,0), town CHAR(8), born DATE)
USE ix EXCLUSIVE
LIST STRUCTURE
INDEX ON name TAG name
INDEX ON UPPER(town) TAG town
INDEX ON age TO agendx
LIST STRUCTURE
COPY TO "k.db"
USE "k.db" EXCLUSIVE
INDEX ON name TAG p PRIMARY
INDEX ON town+age TAG place
DISPLAY STRUCTURE
USE
