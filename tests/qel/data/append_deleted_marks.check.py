# The marks are in the file: deleted records 2, 4, 6 and 9 of dst.dbf.
import dbfread
t = dbfread.DBF('dst.dbf', load=True)
assert [r['ID'] for r in t.records] == [1, 3, 5, 5, 1], t.records
assert [r['ID'] for r in t.deleted] == [2, 4, 4, 2], t.deleted
# The shared, indexed target: the rolled-back append left nothing.
t = dbfread.DBF('tagged.dbf', load=True)
assert [r['ID'] for r in t.records] == [1, 3, 5, 5], t.records
assert [r['ID'] for r in t.deleted] == [2, 4, 4, 2], t.deleted
