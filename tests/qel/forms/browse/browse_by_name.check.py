# The files shown joined the recent files by their whole paths, the last
# first, a table shown by name and from its work area once (a name no query
# was made of did not); the layouts shown last are the desktop's settings,
# tables and SQL files apart.
import configparser
import os

ini = configparser.ConfigParser(interpolation=None)
ini.optionxform = str
ini.read(".config/vorn/VORN.INI")
recent = [os.path.basename(v.split(",")[0]) for k, v in sorted(ini["RecentFiles"].items(), key=lambda kv: int(kv[0]))]
shown = [name for name in recent if not name.endswith(".prg")]
assert shown[:2] == ["people.dbf", "older.sql"], recent
assert recent.count("people.dbf") == 1, recent
assert not any(name.startswith("nosuch") for name in recent), recent
assert ini["Desktop"]["FieldsLayoutStyleTable"] == "1", dict(ini["Desktop"])
assert ini["Desktop"]["FieldsLayoutStyleSQL"] == "1", dict(ini["Desktop"])
