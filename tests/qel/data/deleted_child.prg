* A child table whose files another process deletes while it is open and
* related: the open table reads on (the system keeps a deleted file's data
* for those who hold it open), a second cursor on it cannot be opened and
* says so, nothing crashes and nothing is written back.
SELECT 2
USE orders EXCLUSIVE
INDEX ON name TAG name
SET FILTER TO item <> "cup"
SELECT 1
USE people
SET RELATION TO name INTO orders
RUN rm orders.dbf orders.mdx
GO 2
? orders->item, EOF(2)
SKIP
? orders->item, EOF(2)
SELECT 2
TRY
   GO 3
CATCH (Exception e)
   ? "the filtered record:", e.code, e.message
ENDTRY
CLOSE DATABASES
? FILE("orders.dbf"), FILE("orders.mdx")
