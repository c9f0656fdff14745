* String values become String objects when a member is used on them.
? "banana".indexOf("an"), "banana".indexOf("an", 2), "banana".lastIndexOf("an"), "banana".lastIndexOf("an", 2)
? "banana".indexOf("", 6), "banana".indexOf("a", -1), "banana".indexOf("x"), "banana".indexOf("", 2)
? "abc".substring(2, 0), "abc".substring(5, 1), "[" + "abc".substring(1, 1) + "]", "abc".substring(-3, 9)
? "abc".charAt(0), "[" + "abc".charAt(-1) + "]", "[" + "abc".charAt(3) + "]"
? 'abcd'.stuff(1, 2, 'XY'), 'ab'.stuff(10, 1, 'Z'), 'abcd'.stuff(-5, 1), 'abcd'.stuff(2, 9, '!')
? 'hELLO wORLD'.toProperCase(), "Mixed Case".toUpperCase(), "Mixed Case".toLowerCase()
? "abc".left(2), "abc".right(2), "abc".left(9), "[" + "abc".right(-1) + "]"
? "[" + "  ab  ".leftTrim() + "]", "[" + "  ab  ".rightTrim() + "]"
? "abc".isAlpha(), "1bc".isAlpha(), "abc".isLower(), "Abc".isUpper(), "".isAlpha(), "x".isDBCS()
* HTML wrappers: the text between tags, the argument in double quotes.
? "x".bold(), LEN("x".bold()), "x".italics(), "x".big(), "x".small(), "x".fixed()
? "x".blink(), "x".strike(), "x".sub(), "x".sup()
? "x".anchor("top"), "x".link("a.htm"), "x".fontcolor("red"), "x".fontsize(3), "x".fontsize("+1")
* The methods that do not use the text.
? "".chr(65), "".asc("Bee"), "".asc(""), "".replicate("ab", 3), "".replicate("z"), "[" + "".space(3) + "]"
* The byte view of the text (two bytes a character, little-endian).
? "A".getByte(0), "A".getByte(1)
s = "AB"
o = NEW String(s)
? o.setByte(0, 97), o, s
? o.length, o.string, NEW String().length, NEW String(12).length
o.string = "longer text"
? o, o.length, o + "!"
* A method leaves the value it was used on as it was.
t = "keep"
? t.toUpperCase(), t
