* The row protocol: canNavigate and onNavigate around every move (next(0)
* moves by 0), a refusing canNavigate, goto of a record that is not there,
* canSave without onSave for an unmodified row, delete and moves of an
* untouched new row (abandoned with onAbandon), the argument checks, filters
* with nothing to apply, locks.
q = NEW Query("select * from people")
r = q.rowset
r.onNavigate = {|how, n| Say("onNavigate", how, n)}
r.canNavigate = {|| Say("canNavigate")}
? r.next(0)
? r.first()
r.canNavigate = {|| .F.}
? r.next(), r.fields["NAME"].value
r.canNavigate = null
? r.goto(5), r.fields["NAME"].value
? r.goto(2), r.fields["NAME"].value
r.canSave = {|| Say("canSave")}
r.onSave = {|| Say("onSave")}
? r.save()
r.onAbandon = {|| Say("onAbandon")}
r.beginAppend()
? r.delete(), r.count()
r.beginAppend()
? r.next(), r.count()
TRY
   r.next("x")
CATCH (Exception e)
   ? "next(x)", e.code
ENDTRY
TRY
   r.next(1, 2)
CATCH (Exception e)
   ? "next(1, 2)", e.code
ENDTRY
TRY
   r.endOfSet = .T.
CATCH (Exception e)
   ? "endOfSet", e.code, e.message
ENDTRY
TRY
   r.applyFilter()
CATCH (Exception e)
   ? "applyFilter", e.code
ENDTRY
? r.clearFilter()
r.filter = "   "
? "[" + r.filter + "]"
? r.lockSet(), r.isRowLocked(), r.isSetLocked(), r.unlock(), r.isSetLocked()
? r.atFirst(), r.fields["NAME"].value, r.first(), r.atFirst(), r.atLast(), r.fields["NAME"].value

FUNCTION Say(a, b, c)
   IF PCOUNT() = 1
      ? a
   ELSE
      ? a, b, c
   ENDIF
RETURN .T.
