* An expert's table page looks in the engine's databases as in folders:
* the database chosen in the look-in box lists its tables (the table is
* found among them) and is current at once; a query on it is not made by
* the experts yet, which says so (198) and stays on the page.
SET SAFETY OFF
SET DESIGN ON
CREATE DATAMODULE salesmod EXPERT
? FILE("salesmod.dmd")
