* An error inside the ON ERROR handler is reported as any error is, once,
* and the handler is not entered again.
ON ERROR DO h
? zz
? "not reached"
PROCEDURE h
  ? "in h"
  ? yy
RETURN
