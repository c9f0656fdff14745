# The settings the run's shutdown wrote: the recent folders oldest first
# (the start folder, spelt /work in the file it read, then one and two) with
# "Current" the key of two, and no current database.
import configparser
import os

settings = configparser.ConfigParser(interpolation=None)
settings.optionxform = str
settings.read('VORN.INI')
work = 'C:' + os.getcwd().replace('/', '\\')
folders = settings['Directories']
keys = [folders.get(str(k), '').lower() for k in range(4)]
assert keys == [work.lower(), work.lower() + '\\one', work.lower() + '\\two', ''], keys
assert folders.get('Current') == '2', dict(folders)
assert settings['Database'].get('Name', None) == '', dict(settings['Database'])
