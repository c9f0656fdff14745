# The drivers the tables' headers name after the offers, and the setting the
# second question wrote.
def driver(name):
    with open(name, "rb") as f:
        return f.read(64)[32:40].rstrip(b"\0").decode()


assert [driver("uk%d.dbf" % n) for n in (1, 2, 3, 4)] == ["TZWINUS0", "TZ437UK0", "TZWINUS0", "TZWINUS0"]
with open(".config/vorn/VORN.INI") as f:
    settings = f.read()
assert "[OnOffCommandSettings]" in settings and "LDAUTOCHANGE=ON" in settings, settings
