* An Editor's display: an empty colorNormal changes nothing (a pair is
* checked and kept); a window made again shows the bound file as it is on
* the disk now, written in place or replaced by a new file, and keeps a
* modify set off unless the file's read-only attribute changed.
f = NEW Form()
e = NEW Editor(f)
? e.colorNormal
e.colorNormal = ""
? e.colorNormal
e.colorNormal = "red/blue"
e.colorNormal = ""
? e.colorNormal
TRY
   e.colorNormal = "zzz"
CATCH (Exception x)
   ? x.code, x.message
ENDTRY
? e.colorNormal
RUN printf 'first' > disk.txt
e.dataLink = "filename disk.txt"
f.open()
? e.value
RUN printf 'second' > disk.txt
f.close()
f.open()
? e.value
RUN sh -c "printf 'third' > new.txt && mv new.txt disk.txt"
f.close()
f.open()
? e.value, e.modify
e.modify = .F.
f.close()
f.open()
? e.modify
RUN chmod 444 disk.txt
f.close()
f.open()
? e.modify
RUN chmod 644 disk.txt
f.close()
f.open()
? e.modify
f.close()
