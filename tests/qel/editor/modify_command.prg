* MODIFY COMMAND opens the program in the environment's editor (a missing
* file is made empty); the text typed there is saved by the editor's save
* command, and DO runs what was saved.
SET DESIGN ON
MODIFY COMMAND edited.prg
TESTUI("keys", '? "typed in the editor"{ENTER}? 6 * 7')
TESTUI("framecommand", 2018)
DO edited
