* The tables page of PROTECT looks in the recent folders: a folder picked
* with its browse button becomes the current one at once, for the data
* layer too (after OK its table opens by its name alone); Cancel goes back
* to the folder the administration opened in.
MD sub
CREATE TABLE sub\inner1 (a CHAR(1))
CREATE TABLE outer1 (b CHAR(1))
USE
PROTECT
USE inner1
? FIELD(1)
USE
CD ..
PROTECT
USE outer1
? FIELD(1)
