* On the terminal there is no environment to come back to: SUSPEND is not
* available there, and RESUME is error 118 since nothing is suspended.
TRY
  SUSPEND
CATCH (Exception e)
  ? "suspend", e.code
ENDTRY
TRY
  RESUME
CATCH (Exception e)
  ? "resume", e.code
ENDTRY
