# Four loads were tried and one stood: init ran four times, exit once.
lines = open("order.log").read().splitlines()
assert lines == ["init vorntest"] * 4 + ["exit vorntest"], lines
