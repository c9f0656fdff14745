# The table COPY TABLE and RENAME TABLE left behind, as outside readers see it.
import os

import dbfread

assert [(r["NAME"], r["AGE"]) for r in dbfread.DBF("staff.dbf")] == [("ANN", 31), ("BOB", 42), ("CID", 27)]
assert not os.path.exists("crew.dbf") and not os.path.exists("gone.dbf")
