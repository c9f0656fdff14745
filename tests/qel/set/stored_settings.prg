* The SET values kept in the settings file apply at start; a procedure file
* that cannot be found is skipped, a stored TIME sets the clock. F1 and F7 have their start-up texts.
? SET("BELL"), SET("CENTURY"), SET("CURRENCY")
? SETTO("BELL"), SET("DATE"), SETTO("MARK")
? SETTO("DECIMALS"), SETTO("BLOCKSIZE")
? SETTO("CURRENCY"), SETTO("DELIMITERS")
? SETTO("F1"), SETTO("F7")
? LEFT(TIME(), 5)
