* The Grid's construction, defaults and property checks: each bad value
* raises its error and keeps the value it had.
TRY
   g = NEW Grid()
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
CREATE TABLE people (name CHAR(20), age NUMERIC(3, 0))
USE people
APPEND BLANK
REPLACE name WITH "Ann", age WITH 30
USE
f = NEW Form()
f.metric = 6
f.move(0, 0, 400, 300)
g = NEW Grid(f, "people")
? g.name, g.width, g.height
? g.bgColor, g.colorNormal, g.headingColorNormal, g.colorRowSelect
? g.headingFontBold, g.cuaTab, g.allowEditing, g.hScrollBar, g.vScrollBar, g.dragScrollRate, g.gridLineWidth
* A frozen column is accepted while the grid has no columns.
g.frozenColumn = "NAME"
? g.frozenColumn
g.frozenColumn = ""
g.bgColor = ""
? g.bgColor
q = NEW Query("select * from people")
g.dataLink = q.rowset
? g.dataLink == q.rowset, g.columnCount
g.columnCount = 7
? g.columnCount
old = g.cellHeight
TRY
   g.cellHeight = 501
   ? "cellHeight", "accepted", g.cellHeight
CATCH (Exception e)
   ? "cellHeight", e.code, g.cellHeight == old
ENDTRY
old = g.gridLineWidth
TRY
   g.gridLineWidth = 101
   ? "gridLineWidth", "accepted", g.gridLineWidth
CATCH (Exception e)
   ? "gridLineWidth", e.code, g.gridLineWidth == old
ENDTRY
old = g.dragScrollRate
TRY
   g.dragScrollRate = 5001
   ? "dragScrollRate", "accepted", g.dragScrollRate
CATCH (Exception e)
   ? "dragScrollRate", e.code, g.dragScrollRate == old
ENDTRY
old = g.hScrollBar
TRY
   g.hScrollBar = 4
   ? "hScrollBar", "accepted", g.hScrollBar
CATCH (Exception e)
   ? "hScrollBar", e.code, g.hScrollBar == old
ENDTRY
old = g.defaultMemoEditor
TRY
   g.defaultMemoEditor = 2
   ? "defaultMemoEditor", "accepted", g.defaultMemoEditor
CATCH (Exception e)
   ? "defaultMemoEditor", e.code, g.defaultMemoEditor == old
ENDTRY
old = g.dataLink
TRY
   g.dataLink = 5
   ? "dataLink", "accepted", g.dataLink
CATCH (Exception e)
   ? "dataLink", e.code, g.dataLink == old
ENDTRY
old = g.cellHeight
TRY
   g.cellHeight = 0
   ? "cellHeight", "accepted", g.cellHeight
CATCH (Exception e)
   ? "cellHeight", e.code, g.cellHeight == old
ENDTRY
* lockedColumns above the number of data columns, once the window exists.
f.open()
TRY
   g.lockedColumns = 3
CATCH (Exception e)
   ? "lockedColumns", e.code, g.lockedColumns
ENDTRY
? "lockedColumns", g.lockedColumns
* With the window the columns exist: a name of none of them raises 25.
g.frozenColumn = "AGE"
old = g.frozenColumn
TRY
   g.frozenColumn = "NOSUCH"
   ? "frozenColumn", "accepted", g.frozenColumn
CATCH (Exception e)
   ? "frozenColumn", e.code, g.frozenColumn == old
ENDTRY
? g.frozenColumn
g.frozenColumn = ""
g.vScrollBar = 3
g.vScrollBar = 1
? g.vScrollBar
* Columns: names upper-cased, a new name read first raises 167 and stays.
c = NEW GridColumn(g)
g.columns["name"] = c
? g.columns["NAME"] == c, g.columns.size
TRY
   x = g.columns["other"]
CATCH (Exception e)
   ? e.code, g.columns.size
ENDTRY
TRY
   g.columns["third"] = 5
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
TRY
   g.columns["a", "b"] = c
CATCH (Exception e)
   ? e.code
ENDTRY
TRY
   c.width = -1
CATCH (Exception e)
   ? e.code
ENDTRY
? NEW GridColumn(f) == NULL
a = NEW Grid(f)
c3 = NEW GridColumn(a)
c4 = NEW GridColumn(a)
a.columns.add(c3)
a.columns.add(c4)
? a.columns["COLUMN1"] == c3, a.columns["COLUMN2"] == c4, a.columns.size
c.dataLink = q.rowset.fields["AGE"]
g.dataLink = q.rowset
? g.columns.size, c.dataLink.fieldName
g.dataLink = NULL
? g.columns.size, g.dataLink == NULL
f.close()
