* MODIFY COMMAND (and CREATE COMMAND, MODIFY FILE, CREATE FILE) opens the
* file in SET EDITOR's program, the file name one
* argument of its own (a name with a blank makes one file); without SET
* DESIGN ON it is refused.
SET DESIGN ON
SET EDITOR TO "touch"
MODIFY COMMAND "new one"
? FILE("new one.prg"), FILE("new"), FILE("one.prg")
MODIFY FILE notes.txt
? FILE("notes.txt")
CREATE COMMAND fresh
CREATE FILE "plain.txt"
? FILE("fresh.prg"), FILE("plain.txt")
SET DESIGN OFF
TRY
   MODIFY COMMAND other
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? FILE("other.prg")
* An open procedure file that the editor changed is opened again at once:
* its next call runs the new code.
SET DESIGN ON
SET PROCEDURE TO said
DO speak
SET EDITOR TO "cp said2.txt"
MODIFY COMMAND said
DO speak
CLOSE PROCEDURE said
