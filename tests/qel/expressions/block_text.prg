* A code block shows the text it was written with, logicals' dots and all,
* whether compiled in place or built from text by a macro.
? {|| .T.}
? {|x| IIF(x, .Y., .N.)}
? {|| .T. .AND. .F.}, {; ? .f.}
t = "{|| .F.}"
b = &t
? b, b()
