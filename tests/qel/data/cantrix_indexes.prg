* Indexes of the second table format: named lists of key fields, kept in
* the table's own index files (.px for the primary key, .x??/.y?? for the
* others) and made again when the table opens. A keyed table opens in key
* order and refuses a second record of a key.
USE people
COPY TO pc TYPE CANTRIX
USE pc.db EXCLUSIVE
INDEX ON name TAG p PRIMARY
APPEND BLANK
REPLACE NAME WITH "ABE", AGE WITH 42
INDEX ON age TAG age DESCENDING
LIST OFF
INDEX ON age+name TAG older
SEEK 42
? FOUND(), NAME, ORDER()
SET ORDER TO age
SEEK 27
? FOUND(), NAME
SEEK 99
? FOUND(), EOF()
SET ORDER TO primary
SEEK "BO"
? FOUND(), NAME
* The primary key refuses a second BOB; the record takes another name.
GO TOP
TRY
   REPLACE NAME WITH "BOB"
CATCH (Exception e)
   ? e.code, "Key violation" $ e.message
ENDTRY
REPLACE NAME WITH "AMY"
* Keys are fields of the table; primary keys lead; tags name indexes.
keys = {"age TAG x PRIMARY", "UPPER(name) TAG u", "name TAG n OF other", "name+age", "name TAG n FOR age > 3"}
FOR i = 1 TO ALEN(keys)
   TRY
      k = keys[i]
      INDEX ON &k
   CATCH (Exception e)
      ? keys[i], e.code
   ENDTRY
NEXT
USE
USE pc.db EXCLUSIVE
? TAGCOUNT(), ORDER()
FOR i = 1 TO TAGCOUNT()
   ? TAG(i), KEY(i)
NEXT
LIST OFF
SET ORDER TO older
LIST OFF
DELETE TAG older
USE
? FILE("pc.xg0"), FILE("pc.yg0"), FILE("pc.x02")
* A keyed table without its primary index does not open.
COPY FILE pc.px TO keep.px
ERASE pc.px
TRY
   USE pc.db
CATCH (Exception e)
   ? e.code, "Index is missing" $ e.message
ENDTRY
COPY FILE keep.px TO pc.px
USE pc.db
? RECCOUNT(), TAGCOUNT()
* A renamed table takes its index files along; a rename keeps the format.
USE
RENAME TABLE pc.db TO pk.db
? FILE("pk.px"), FILE("pk.x02"), FILE("pk.y02"), FILE("pc.px")
USE pk.db
? TAGCOUNT(), ORDER()
USE
TRY
   RENAME TABLE pk.db TO pk.dbf
CATCH (Exception e)
   ? e.code
ENDTRY
RENAME TABLE pk.db TO pc.db
