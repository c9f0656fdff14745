* CREATE and MODIFY DATAMODULE hand the module's file to the data module
* designer, a program found through the source alias Orbesk: an existing
* module, a new name (".dmd" added), an untitled module, a name holding a
* quote (it reaches the program whole); a file without a class is refused.
SET DESIGN ON
MODIFY DATAMODULE sales
CREATE DATAMODULE newmod
CREATE DATAMODULE
CREATE DATAMODULE "it's"
TRY
   MODIFY DATAMODULE noclass
CATCH (Exception e)
   ? e.code
ENDTRY
SET DESIGN OFF
TRY
   MODIFY DATAMODULE sales
CATCH (Exception e)
   ? e.code
ENDTRY
