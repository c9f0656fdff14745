* On a Japanese system an EntryField links to another for its reading: an
* EntryField or the name of one is kept, a number is refused with 126.
f = NEW Form()
a = NEW EntryField(f)
b = NEW EntryField(f, "other")
TRY
   a.phoneticLink = 5
CATCH (Exception e)
   ? e.code, e.message
ENDTRY
? a.phoneticLink == ""
a.phoneticLink = b
? a.phoneticLink == b
a.phoneticLink = "other"
? a.phoneticLink
