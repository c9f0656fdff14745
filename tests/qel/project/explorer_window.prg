* MODIFY PROJECT opens the project in the explorer window, whose view holds
* the project manager control; a project named twice is opened once. A name
* that is no project file asks for a new project: the open one closes, and
* the New Project dialog cancelled opens nothing.
MODIFY PROJECT Stock
? TESTUI("windows")
MODIFY PROJECT Stock.prj
? TESTUI("windows")
MODIFY PROJECT nosuch
? TESTUI("windows")
* A name with wildcards is chosen in the file dialog titled for opening;
* cancelled, nothing opens.
MODIFY PROJECT *.prj
? TESTUI("windows")
