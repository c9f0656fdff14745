* LIST and DISPLAY of expressions: per record of the scope the values on one
* line after the record number and the deletion mark; with SET HEADINGS the
* expression texts head columns as wide as their values (numbers on the
* right), and strings are padded to their heading.
USE people
GO 3
DELETE
LIST name, age
LIST age * 2, name + "!", age > 30 FOR age < 40
SET HEADINGS ON
LIST name, age, LEN(name), "x" OFF
GO 2
DISPLAY name, age + 0.5
LIST NEXT 0 name
