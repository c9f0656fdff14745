* A master's lock goes on to its detail: lockRow locks the detail's current
* row, unlock gives it back even after the detail moved with its master, and
* when the detail's row is held by another cursor the master's lock is
* refused and nothing stays held.
USE orders EXCLUSIVE
INDEX ON name TAG name
USE
* One retry, so that a refused lock answers at once.
s = NEW Session()
s.lockRetryCount = 1
s.lockRetryInterval = 1
m = Opened("select * from people")
d = Opened("select * from orders")
d.rowset.indexName = "NAME"
d.rowset.masterRowset = m.rowset
d.rowset.masterFields = "NAME"
* Another cursor on the orders sees the locks.
o = Opened("select * from orders")
? "ANN:", m.rowset.lockRow(), d.rowset.rowNo(), d.rowset.isRowLocked()
o.rowset.goto(2)
? "other on ANN's order:", o.rowset.lockRow()
* The detail follows its master to BOB; the unlock still frees ANN's order.
m.rowset.next()
? "BOB's order:", d.rowset.rowNo(), d.rowset.isRowLocked()
m.rowset.goto(1)
? "unlock:", m.rowset.unlock(), m.rowset.isRowLocked()
? "other on ANN's order:", o.rowset.lockRow(), o.rowset.unlock()
* The other cursor holds BOB's first order: BOB's lock is refused whole.
m.rowset.goto(2)
o.rowset.goto(d.rowset.rowNo())
? "other holds", o.rowset.rowNo(), o.rowset.lockRow()
? "BOB:", m.rowset.lockRow(), m.rowset.isRowLocked(), d.rowset.isRowLocked()
? o.rowset.unlock()
? "BOB:", m.rowset.lockRow(), d.rowset.isRowLocked(), m.rowset.unlock(), d.rowset.isRowLocked()
* A set lock locks the detail's set too.
? "set:", m.rowset.lockSet(), d.rowset.isSetLocked(), o.rowset.lockSet()
? m.rowset.unlock(), d.rowset.isSetLocked(), o.rowset.lockSet(), o.rowset.unlock()
* A master whose detail has no rows locks its own row.
m.rowset.goto(3)
? "CID:", d.rowset.endOfSet, m.rowset.lockRow(), m.rowset.unlock()

FUNCTION Opened(text)
   LOCAL q
   q = NEW Query()
   q.session = s
   q.sql = text
   q.active = .T.
   RETURN q
