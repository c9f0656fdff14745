* A RETURN with a value inside constructor code is refused (375).
? "not reached"
CLASS Bad
   RETURN 5
ENDCLASS
