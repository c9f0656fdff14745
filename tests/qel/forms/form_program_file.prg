* A form made by a form file keeps that file open as a procedure file
* while it has its window, so that its methods are found after the DO that
* made it has returned; opened again, it opens the file again.
DO orders.wfm
? "back", of.hWnd <> 0
of.close()
? of.hWnd
of.open()
of.close()
