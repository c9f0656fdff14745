* A constrained query's rowset refuses to save or append a row that its
* condition would no longer select (parameters and date columns take part
* as in the query); the table keeps what it had. Without constrained the
* same row is saved.
CREATE TABLE emp (name CHAR(10), sal NUMERIC(8,2), hired DATE)
USE emp
APPEND BLANK
REPLACE name WITH "ann", sal WITH 1500, hired WITH {03/01/2020}
APPEND BLANK
REPLACE name WITH "bob", sal WITH 2000, hired WITH {06/15/2021}
USE
q = NEW Query()
q.sql = "select * from emp where sal > :lim and hired >= '01/01/2020'"
q.params["lim"] = 1000
q.constrained = .T.
q.active = .T.
r = q.rowset
r.fields["sal"].value = 5
TRY
  ? r.save()
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
r.abandon()
r.fields["hired"].value = {12/31/2019}
TRY
  ? r.save()
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
r.abandon()
r.fields["sal"].value = 1200
? r.save()
r.beginAppend()
r.fields["name"].value = "cy"
r.fields["sal"].value = 7
r.fields["hired"].value = {01/01/2022}
TRY
  ? r.save()
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
r.abandon()
r.beginAppend()
r.fields["name"].value = "dee"
r.fields["sal"].value = 3000
r.fields["hired"].value = {01/01/2022}
? r.save()
q.active = .F.
q.constrained = .F.
q.active = .T.
q.rowset.fields["sal"].value = 5
? q.rowset.save()
q.active = .F.
USE emp
LIST
