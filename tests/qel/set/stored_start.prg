* The start-up environment the settings file keeps: the current folder of
* the recent-folders list (a repeated folder counts once and moves the
* index back), which also becomes the default folder over the stored
* DEFAULT; MARGIN shown in _PLOFFSET, the type-ahead limit, the system
* procedure and procedure files (loaded before the folder changes), and
* the alternate file of the new folder written on at its end.
? FILE("insub.txt")
? RIGHT(SET("DEFAULT"), 4)
? _PLOFFSET, SET("TYPEAHEAD")
DO FromSystem
DO FromProcs
SET ALTERNATE ON
? "into the alternate file"
CLOSE ALTERNATE
TYPE log.txt
