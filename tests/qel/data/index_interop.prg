* The index files other tools read: a production tag and a single-index file
* of numbers (the check lists their keys through an outside reader).
USE people EXCLUSIVE
INDEX ON name TAG name
INDEX ON age TO agex
? TAGCOUNT()
USE
