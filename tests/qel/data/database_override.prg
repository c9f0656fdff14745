* Assigning active runs the database's own open and close, so a subclass's
* override decides; inside the override the built-in ones do the work, also
* when the override assigns active itself.
s = NEW Session()
d = NEW Audited()
d.session = s
d.databaseName = "MYDATA"
d.active = .T.
? d.active, d.tableExists("people")
d.active = .F.
? d.active
r = NEW Refusing()
r.session = s
r.databaseName = "MYDATA"
r.active = .T.
? r.active

CLASS Audited OF Database
   FUNCTION open
      ? "open of", this.databaseName
      RETURN super::open()
   FUNCTION close
      ? "close, then active := false inside"
      this.active = .F.
      RETURN .T.
ENDCLASS

CLASS Refusing OF Database
   FUNCTION open
      ? "open refused"
      RETURN .F.
ENDCLASS
