* LDRIVER() and CHARSET() answer for the table of a work area (the
* selected one without an argument), by number or alias; for a work area
* without a table, the current language driver.
? LDRIVER(), CHARSET()
USE uk1
? LDRIVER(), LDRIVER(1), LDRIVER("uk1"), CHARSET(), CHARSET(1)
SELECT 2
? LDRIVER(), CHARSET(), LDRIVER(1), CHARSET("uk1"), LDRIVER(2)
