# The sorted table as another reader sees it: customers ascending, within
# each the amounts descending, the source table unchanged.
from dbfread import DBF
rows = [(r['CUSTOMER'], float(r['AMOUNT'])) for r in DBF('sorted.dbf')]
assert rows == [('ANN', 7.0), ('ANN', 3.0), ('BOB', 9.0), ('BOB', 5.0)], rows
source = [(r['CUSTOMER'], float(r['AMOUNT'])) for r in DBF('orders.dbf')]
assert source == [('BOB', 5.0), ('ANN', 7.0), ('BOB', 9.0), ('ANN', 3.0)], source
