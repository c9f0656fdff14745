* A can-event handler that makes the query inactive leaves no row to act
* on: the action answers false (a save writes nothing and says so), instead
* of going on with the closed rowset's engine cursor.
PUBLIC q
q = NEW Query("select * from people")
r = q.rowset
r.canEdit = {|| CloseQuery()}
? "canEdit", r.beginEdit(), q.active
r.canEdit = NULL
q.active = .T.
r.canDelete = {|| CloseQuery()}
? "canDelete", r.delete(), q.active
r.canDelete = NULL
q.active = .T.
r.canAppend = {|| CloseQuery()}
? "canAppend", r.beginAppend(), q.active
r.canAppend = NULL
q.active = .T.
r.canSave = {|| CloseQuery()}
r.beginEdit()
r.fields["AGE"].value = 99
? "canSave", r.save(), q.active
r.canSave = NULL
q.active = .T.
? r.count(), r.fields["AGE"].value
USE people
LIST
FUNCTION CloseQuery
q.active = .F.
RETURN .T.
