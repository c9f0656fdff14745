# The answers are SQLite's own over the same values: each number field's
# text, without its padding, in a numeric column (NULL where blank).
import sqlite3
import dbfread

db = sqlite3.connect(':memory:')
db.execute('CREATE TABLE dmg (id INTEGER, n NUMERIC(6,1))')
for r in dbfread.DBF('dmg.dbf', raw=True):
    n = r['N'].strip(b' \0').decode('ascii')
    db.execute('INSERT INTO dmg VALUES (?, ?)', (int(r['ID']), n or None))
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
# A number's kind (integer or real) is the field's places' matter; a text
# and NULL are what they are.
def kind(k):
    return k if k in ('text', 'null') else 'number'
ours = [kind(r['KIND'].strip()) for r in dbfread.DBF('values.dbf')]
theirs = [kind(row[0]) for row in db.execute('SELECT typeof(n) FROM dmg')]
assert ours == theirs, (ours, theirs)
texts = {int(r['ID']): r['N'] for r in dbfread.DBF('values.dbf', raw=True)}
assert texts[2].strip() == b'abc' and texts[11].strip() == b'1e', texts
