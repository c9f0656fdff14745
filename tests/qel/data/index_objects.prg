* Index, DbfIndex and IndexField objects: their properties and defaults, a
* parent given at construction; Index has no key expression of its own.
i = NEW Index()
? i.className, i.baseClassName, i.indexName == "", i.fields == "", i.caseSensitive, i.descending, i.unique
i.indexName = "byName"
i.fields = "NAME+AGE"
? i.indexName, i.fields
d = NEW DbfIndex(i)
? d.className, d.parent.className, d.expression == "", d.type, d.unique
d.expression = "UPPER(name)"
d.forExpression = "age > 30"
d.type = 1
? d.expression, d.forExpression, d.type
f = NEW IndexField()
f.fieldName = "NAME"
f.descending = true
? f.className, f.fieldName, f.descending
TRY
  ? i.expression
CATCH (Exception e)
  ? e.code, e.message
ENDTRY
