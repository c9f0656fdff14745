* SET DATE in every format, with and without SET CENTURY, and SET MARK
* changing only the separator; SET MARK TO brings the locale's back.
d = {03/04/05}
? d
SET DATE ANSI
? d
SET DATE BRITISH
? d
SET DATE TO FRENCH
? d
SET DATE ITALIAN
? d
SET DATE ITALI
? d
SET DATE GERMAN
? d
SET DATE JAPAN
? d
SET DATE USA
? d
SET DATE YMD
? d
SET DATE MDY
? d
SET DATE DMY
? d
SET CENTURY ON
? d
SET DATE YMD
? d
SET CENT OFF
? d
SET MARK TO "*"
? d, DTOC(d)
SET DATE GERMAN
? d
SET MARK TO ""
? d
SET MARK TO
? d
* Dates typed in follow the format too.
SET DATE BRITISH
? DTOS(CTOD("25/12/99"))
SET DATE AMERICAN
? CTOD("12/25/99")
