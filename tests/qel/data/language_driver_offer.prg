* On a Japanese system a DBF table of the UK language driver offers to
* convert to the current driver as it opens: Yes converts it (its text
* kept), Cancel leaves it closed, No converts it and asks whether to convert
* such tables from now on without asking; after that they convert unasked.
? SET("LDAUTOCHANGE")
USE uk1
? TRIM(name), m
USE
TRY
   USE uk2
CATCH (Exception e)
   ? "cancelled", e.code, e.message
ENDTRY
? ALIAS()
USE uk3
? ALIAS(), SET("LDAUTOCHANGE")
USE uk4
? ALIAS()
USE
* A table of another driver, and any table under SET LDNOCHANGE, opens as
* it is, unasked.
USE uk1
? ALIAS()
USE
SET LDAUTOCHANGE OFF
SET LDNOCHANGE ON
USE uk2
? ALIAS(), TRIM(name)
USE
