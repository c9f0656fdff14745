* DECLARE makes private arrays, PUBLIC ARRAY public ones.
DECLARE g[5], h[2, 3]
? g.size, h.size, h.dimensions
g[5] = "e"
? g[5], g[1]
x = 1
DECLARE x[2]
? x.size
DO sub
? pa.size
TRY
  DECLARE bad[0, 2]
CATCH (Exception e)
  ? "0 x 2", e.code
ENDTRY
PROCEDURE sub
  PUBLIC ARRAY pa[4]
  pa[4] = 44
  DECLARE loc[2]
  ? loc.size
RETURN
