* MODIFY CATALOG names a catalog (".cat" when the name has none), which is
* converted into a project before the explorer opens it: declined here,
* nothing opens and the program goes on.
MODIFY CATALOG old
? "declined"
