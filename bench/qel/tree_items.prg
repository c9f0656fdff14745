* Run with VORN_UI=headless VORN_EXIT_WHEN_IDLE=1 (forms need the frame).
* A TreeView of 10,000 items (100 branches of 99 leaves) made before its
* window: the milliseconds of the open that inserts them, of
* releaseAllChildren, and of streamChildren and loadChildren of them.
f = NEW Form()
f.metric = 6
f.move(0, 0, 300, 300)
tv = NEW TreeView(f, "tv")
tv.move(0, 0, 250, 250)
for i = 1 to 100
  b = NEW TreeItem(tv, "b" + ltrim(str(i)))
  for j = 1 to 99
    x = NEW TreeItem(b, "l" + ltrim(str(j)))
  next
next
t = SECONDS()
f.open()
? "open", (SECONDS() - t) * 1000, tv.count()
t = SECONDS()
? tv.streamChildren("tree_bench.prg")
? "stream", (SECONDS() - t) * 1000
t = SECONDS()
tv.releaseAllChildren()
? "release", (SECONDS() - t) * 1000, tv.count()
t = SECONDS()
? tv.loadChildren("tree_bench.prg")
? "load", (SECONDS() - t) * 1000, tv.count()
f.close()
ERASE tree_bench.prg
