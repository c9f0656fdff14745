* ASCAN and the array's scan() compare with the language's "=", so SET
* EXACT decides whether a longer text matches a shorter one.
arr = {"abc", "ab", "ab  "}
SET EXACT OFF
? ASCAN(arr, "ab"), arr.scan("ab"), "abc" = "ab"
SET EXACT ON
? ASCAN(arr, "ab"), arr.scan("ab"), "abc" = "ab"
? ASCAN(arr, "ab", 3), arr.scan("abc "), ASCAN(arr, "a")
SET EXACT OFF
