# The rows keep the memos they had; the abandoned texts are in none of them.
import dbfread
rows = [(r['NAME'], r['NOTES'] or '') for r in dbfread.DBF('notes.dbf')]
assert [n for n, _ in rows] == ['AAA', 'BOB', 'CID', 'DAN'], rows
assert rows[0][1].startswith('line 1\r\n') and len(rows[0][1]) == 79, rows[0]
assert rows[3][1] == '', rows[3]
assert not any('x' * 20 in t or 'never stored' in t for _, t in rows), rows
