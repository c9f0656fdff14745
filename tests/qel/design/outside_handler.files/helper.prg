* Handlers shared by forms.
CLASS Helper
   FUNCTION Opened
      ? "helper opened"
      RETURN .T.
ENDCLASS
