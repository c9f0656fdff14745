* Filters and locates of a Rowset: by expression (field names in scope,
* kept over a requery, dropped when the condition fails on a row), by form
* (typed values become the condition, each text between a delimiter it does
* not hold), the repeated locate, and canGetRow as the rowset's row filter.
q = NEW Query("select * from people")
r = q.rowset
r.filter = "AGE > 30"
? r.count(), r.fields["NAME"].value, r.next(), r.fields["NAME"].value, r.next(), r.endOfSet
q.requery()
? r.filter, r.count(), r.fields["NAME"].value
? r.clearFilter(), r.count(), "[" + r.filter + "]"
TRY
   r.filter = "NOSUCH > 3"
CATCH (Exception e)
   ? "failing filter", e.code
ENDTRY
? "[" + r.filter + "]", r.count(), r.fields["NAME"].value, r.clearFilter()
TRY
   r.applyLocate("AGE +")
CATCH (Exception e)
   ? "compile", e.code
ENDTRY

* Locate by expression: onNavigate(4, 0), then the next matches.
r.onNavigate = {|how, n| Say("onNavigate", how, n)}
? r.applyLocate("AGE < 35 AND NAME <> 'X'"), r.fields["NAME"].value
? r.locateNext(), r.fields["NAME"].value
? r.locateNext(), r.endOfSet
? r.locateNext(-1), r.fields["NAME"].value
r.onNavigate = null

* Filter and locate by form.
? r.beginFilter(), r.state
r.fields["NAME"].value = "BOB"
? r.modified, r.fields["NAME"].value, r.fields["AGE"].value
? r.applyFilter(), r.state, r.filter, r.count(), r.fields["AGE"].value
r.clearFilter()
r.beginFilter()
r.fields["NAME"].value = "O'B" + ["]
? r.applyFilter(), r.filter, r.endOfSet
r.clearFilter()
r.beginFilter()
r.fields["NAME"].value = "O'B" + ["] + "[]"
TRY
   r.applyFilter()
CATCH (Exception e)
   ? "all delimiters", e.code
ENDTRY
r.abandon()
? r.state, r.count()
? r.beginLocate(), r.state
r.fields["AGE"].value = 27
? r.applyLocate(), r.fields["NAME"].value, r.state, r.count()
r.beginFilter()
? r.applyFilter(), r.state, r.count()

* canGetRow hides the rows it answers false for.
r.first()
r.canGetRow = {|| this.fields["AGE"].value <> 42}
? r.count(), r.fields["NAME"].value, r.next(), r.fields["NAME"].value
* A new handler is installed afresh and the first row it lets through shown.
TRY
   r.canGetRow = {|| this.next()}
CATCH (Exception e)
   ? "move inside canGetRow", e.code
ENDTRY
TRY
   r.canGetRow = {|| this.clearFilter()}
CATCH (Exception e)
   ? "filter inside canGetRow", e.code
ENDTRY
r.canGetRow = null
? r.count()
TRY
   r.canGetRow = {|| 1}
CATCH (Exception e)
   ? "not logical", e.code
ENDTRY
r.canGetRow = null

* filterOptions: a partial length compares what was typed (not the blanks
* that fill the field), and case may be ignored; by default both count.
r.filterOptions = 3
r.beginFilter()
r.fields["NAME"].value = "b"
? r.applyFilter(), r.filter, r.count(), r.fields["NAME"].value
r.clearFilter()
r.filterOptions = 0
r.filter = "NAME = 'bob' OR NAME = 'CI'"
? r.count(), r.endOfSet
TRY
   r.filterOptions = 4
CATCH (Exception e)
   ? "filterOptions", e.code
ENDTRY
r.clearFilter()
* Comparisons the engine cannot take (beside a function in an OR, or the
* part of an AND the callback checks again) follow the options too, not SET
* EXACT: a partial length is that of the text compared with a field.
SET EXACT OFF
LOCAL cases, k
cases = {{0, "NAME = 'B' OR LEN(TRIM(NAME)) > 5"}, {1, "NAME = 'B' OR LEN(TRIM(NAME)) > 5"}, ;
   {1, "NAME = 'b' OR LEN(TRIM(NAME)) > 5"}, {2, "NAME = 'bob' OR LEN(TRIM(NAME)) > 5"}, ;
   {2, "NAME = 'bo' OR LEN(TRIM(NAME)) > 5"}, {3, "'b' = NAME OR LEN(TRIM(NAME)) > 5"}, {3, "'bob' = NAME OR LEN(TRIM(NAME)) > 5"}, ;
   {3, "NAME <> 'b' AND LEN(TRIM(NAME)) = 3"}, {2, "NAME = 'bob' AND LEN(TRIM(NAME)) = 3"}, ;
   {1, "NAME = 'BOBBY' OR LEN(TRIM(NAME)) > 5"}}
FOR k = 1 TO ALEN(cases)
   r.filterOptions = cases[k][1]
   r.filter = cases[k][2]
   ? cases[k][1], cases[k][2], r.count()
   r.clearFilter()
NEXT
SET EXACT ON
r.filterOptions = 1
r.filter = "NAME = 'B' OR LEN(TRIM(NAME)) > 5"
? "exact on:", r.count()
r.clearFilter()
SET EXACT OFF
* A routine the condition calls compares as the language does.
r.filterOptions = 0
r.filter = "StartsWithB(NAME) OR LEN(TRIM(NAME)) > 5"
? "routine:", r.count()
r.clearFilter()
r.locateOptions = 3
? r.applyLocate("NAME = 'c' OR LEN(TRIM(NAME)) > 5"), r.fields["NAME"].value
r.locateOptions = 0
? r.applyLocate("NAME = 'c' OR LEN(TRIM(NAME)) > 5"), r.endOfSet
r.filterOptions = 0

q2 = NEW Query("select * from people")
TRY
   q2.rowset.locateNext()
CATCH (Exception e)
   ? "no locate", e.code
ENDTRY

FUNCTION Say(a, b, c)
   ? a, b, c
RETURN .T.

FUNCTION StartsWithB(n)
RETURN n = "B"
