* Field objects: canChange answering false keeps the value and fires no
* onChange; beforeGetValue's answer is the value read and onGotValue still
* fires; a text written to a number field reads the program's decimal point.
q = NEW Query("select * from people")
r = q.rowset
age = r.fields["AGE"]
age.canChange = {|v| BelowHundred(v)}
age.onChange = {|| Say("onChange")}
age.value = 200
? age.value, r.modified
age.value = 33
? age.value, r.modified
r.abandon()
age.beforeGetValue = {|| 5}
age.onGotValue = {|| Say("onGotValue")}
? age.value
age.beforeGetValue = null
age.onGotValue = null
age.canChange = null
age.onChange = null
p = NEW Query("select * from prices")
price = p.rowset.fields["PRICE"]
SET POINT TO ","
price.value = "1,5"
SET POINT TO "."
? price.value, price.decimalLength
p.rowset.abandon()
f = NEW Field()
? f.className, f.length, "[" + f.value + "]", f.type
f.value = 7
? f.value, f.type
TRY
   c = NEW CalcField()
CATCH (Exception e)
   ? "NEW CalcField()", e.code
ENDTRY
TRY
   c = NEW CalcField(5)
CATCH (Exception e)
   ? "NEW CalcField(5)", e.code
ENDTRY
c = NEW CalcField("double")
c.beforeGetValue = {|| age.value * 2}
? c.className, c.fieldName, c.readOnly, c.value
r.fields.add(c)
? r.fields.size, r.fields["double"].value
* A re-query of the same table keeps the same Field objects (and the
* calculated field the program added).
q.requery()
? r.fields.size, r.fields["AGE"] == age, r.fields["double"] == c, age.value

FUNCTION BelowHundred(v)
   ? "canChange", v
RETURN v < 100

FUNCTION Say(a)
   ? a
RETURN .T.
