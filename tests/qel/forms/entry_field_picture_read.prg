* An EntryField's picture that begins with "@" gives its codes to
* `function`: what reads back (and what a saved design writes) keeps every
* code, so a field set up again from the two reads formats as the first.
f = NEW Form()
DO Case1 WITH "@R 9-99", "", 123, "@R 9-99"
DO Case1 WITH "@! XXX", "B", "abc", "@B! XXX"
DO Case1 WITH "@Z 9999", "", 0, "@Z 9999"
DO Case1 WITH "9-99", "R", 45, "@R 9-99"

PROCEDURE Case1(cPicture, cFunction, xValue, cFormat)
   LOCAL e, cShown
   e = NEW EntryField(f)
   e.function = cFunction
   e.picture = cPicture
   cShown = TRANSFORM(xValue, cFormat)
   ? "[" + e.picture + "]", "[" + e.function + "]", "[" + cShown + "]", ;
     cShown == TRANSFORM(xValue, "@" + e.function + " " + e.picture)
