* Stored values that fail their checks change nothing: a BELL frequency
* below 37, two numbers without a comma, a point that is a digit, an
* unknown date format, ON for CURRENCY's side; a currency text keeps 9
* characters, TYPEAHEAD 0 is accepted, a lower-case "off" counts.
? SET("TALK"), SET("SAFETY"), SET("CURRENCY")
? SETTO("BELL"), SETTO("DECIMALS"), SETTO("TYPEAHEAD")
? SETTO("CURRENCY"), SETTO("POINT"), SETTO("EPOCH"), SET("DATE")
