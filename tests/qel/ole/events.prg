* Events of the server's source interface are members; the event "Name",
* whose name the property has, is "onName". ENUMERATE() lists the members
* with their kinds, of automation objects and of Qel objects alike.
o = NEW OleAutoClient("Vorn.TestAuto")
a = ENUMERATE(o)
? a["Name"], a["Add"], a["onName"], a["Changed"], a["Color"], a["Count"]
? a.isKey("_Hidden"), a.isKey("_NewEnum"), a.isKey("className")
? TYPE("o.onName")
o.onName = {|| .T.}
? TYPE("o.onName")
o.Changed = .F.
TRY
   o.onName = .T.
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? TYPE("o.onName")
p = NEW Object()
p.x = 1
p.t = "text"
p.b = {|| 1}
a = ENUMERATE(p)
? a["X"], a["T"], a["B"]
q = NEW Thing()
a = ENUMERATE(q)
? a["SIZE"], a["GROW"]
TRY
   a = ENUMERATE(5)
CATCH (Exception e)
   ? e.code
ENDTRY

CLASS Thing
   this.size = 1
   FUNCTION grow
      this.size = this.size + 1
   RETURN this.size
ENDCLASS
