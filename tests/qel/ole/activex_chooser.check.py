# The palette's list holds the chosen control once.
import configparser

settings = configparser.ConfigParser(interpolation=None)
settings.optionxform = str
settings.read(".config/vorn/VORN.INI")
components = dict(settings["Components"])
assert components == {"0": "1", "1": "{5A1D0C3E-7B2F-4E61-9C0A-3F8E2D4B6A13}"}, components
