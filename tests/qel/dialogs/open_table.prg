* The file dialog's Tables button hands over to the open-table dialog over
* the engine's databases. Enter in the database list opens that database
* and lists its tables; the table chosen is opened by USE in that
* database. A pattern typed and Enter lists only the tables it matches (C*
* finds customer, not people) and the dialog stays; a table that is not
* there is refused (31650) and the dialog stays; Files goes back to the
* file dialog.
CREATE TABLE salesdata\customer (cname CHAR(10))
USE
USE ?
? FIELD(1)
USE ?
? FIELD(1)
USE ?
? ALIAS()
USE ?
? ALIAS()
USE ?
? ALIAS()
