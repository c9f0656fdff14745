# The answers are SQLite's own over the same values: each number field's
# number in a numeric column, 0 where its text holds no number, NULL where
# blank.
import sqlite3
import dbfread

db = sqlite3.connect(':memory:')
db.execute('CREATE TABLE dmg (id INTEGER, n NUMERIC(6,1))')
for r in dbfread.DBF('dmg.dbf', raw=True):
    n = r['N'].strip(b' \0').decode('ascii')
    try:
        value = float(n) if n else None
    except ValueError:
        value = 0
    db.execute('INSERT INTO dmg VALUES (?, ?)', (int(r['ID']), value))
queries = {
    'a1': 'SELECT id FROM dmg WHERE n > 5',
    'a2': 'SELECT id FROM dmg WHERE n < 5',
    'a3': 'SELECT id FROM dmg WHERE n >= 1.5 AND n <= 100',
    'a4': 'SELECT id FROM dmg WHERE n = 0',
    'a5': "SELECT id FROM dmg WHERE n > '2'",
    'a6': 'SELECT id FROM dmg WHERE n IS NULL',
    'a7': 'SELECT id FROM dmg ORDER BY n',
    'a8': 'SELECT id FROM dmg ORDER BY n DESC',
    'a9': 'SELECT id FROM dmg WHERE n > 2 ORDER BY n',
    'b1': 'SELECT id FROM dmg WHERE n > 50 ORDER BY id',
    'b2': 'SELECT id FROM dmg WHERE n >= 1 AND n < 11 ORDER BY id',
    'b3': 'SELECT id FROM dmg WHERE n = 0 ORDER BY id',
}
for answer, sql in queries.items():
    ours = [int(r['ID']) for r in dbfread.DBF(answer + '.dbf')]
    theirs = [row[0] for row in db.execute(sql)]
    assert ours == theirs, (sql, ours, theirs)
# Every value is a number but the blank one, NULL; a damaged field is 0.
ours = [r['KIND'].strip() for r in dbfread.DBF('values.dbf')]
assert ours == ['null' if i == 3 else 'real' for i in range(1, 13)], ours
values = {int(r['ID']): r['N'] for r in dbfread.DBF('values.dbf')}
assert [values[i] for i in (2, 4, 5, 10, 11)] == [0] * 5, values
