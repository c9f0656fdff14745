* SQL over a table of another code page (a DOS table, code page 437) reads
* and writes its texts in that set: a literal finds the stored text (also
* through the table's index on the field), an answer holds the same
* letters, and a text SQL writes is stored in the table's own set; a
* character that set lacks is refused with nothing stored.
SELECT name, note FROM dos WHERE name = 'Café' OR name = 'Ñandú' SAVE TO TABLE found
USE found
LIST
USE
SELECT COUNT(*) AS n FROM dos WHERE name = 'Ñandú' ALIAS keyed
? n
USE
INSERT INTO dos (name, note) VALUES ('Thé', 'über')
UPDATE dos SET note = 'à la carte' WHERE name = 'Tea'
TRY
   INSERT INTO dos (name) VALUES ('€uro')
CATCH (DbException e)
   ? e.code, e.errors[1].context
ENDTRY
USE dos
LIST name, note
