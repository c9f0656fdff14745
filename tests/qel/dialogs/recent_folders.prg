* The recent folders and the current database across a restart: the
* database the settings name is current at start (a table name alone
* reaches it), and at shutdown the folders made current in the run are
* written most recent last under "0" to "9" of [Directories] with
* "Current" the key of the current folder, and the current database (none
* now) under [Database] Name; the check reads the settings file written.
USE people
? RECCOUNT()
USE
MD one
MD two
SET DIRECTORY TO one
SET DIRECTORY TO ..\two
SET DATABASE TO
QUIT
