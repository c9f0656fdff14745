# Each group's header sum, then the group's own rows, in order.
import re

page = open('sums.htm', encoding='latin-1').read()
items = [m.group(1) or m.group(2) for m in re.finditer(r'(Group sum \d+)|>(\d+)<', page)]
assert items == ['Group sum 15', '1', '2', '3', '4', '5', 'Group sum 40', '6', '7', '8', '9', '10',
                 'Group sum 23', '11', '12'], items
