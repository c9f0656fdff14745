# The init and exit entries ran in order: one pair for the first load and
# release, one for the load that the program's end undid.
lines = open("order.log").read().split()
assert open("order.log").read().splitlines() == ["init vorntest", "exit vorntest", "init vorntest", "exit vorntest"], open("order.log").read()
