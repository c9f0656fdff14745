* Writes the label designer's shipped tables in the current folder: the
* label stocks (one row a stock, its measures in the unit Metric names: 3
* inches, 4 centimetres) and the address rules (per country, the lines of
* an address and the field names each entry may take, in double quotes).
SET SAFETY OFF
CREATE TABLE "LABELS.DB" (Description CHAR(40), TopMargin NUMERIC(8, 4), BottomMargin NUMERIC(8, 4), ;
   LeftMargin NUMERIC(8, 4), RightMargin NUMERIC(8, 4), LabelWidth NUMERIC(8, 4), LabelHeight NUMERIC(8, 4), ;
   HorizontalGap NUMERIC(8, 4), VerticalGap NUMERIC(8, 4), PaperWidth NUMERIC(8, 4), PaperHeight NUMERIC(8, 4), ;
   Metric NUMERIC(2))
INSERT INTO "LABELS.DB" VALUES ("Address 1 x 2 5/8 in, 3 across", 0.5, 0.5, 0.1875, 0.1875, 2.625, 1, 0.125, 0, 8.5, 11, 3)
INSERT INTO "LABELS.DB" VALUES ("Shipping 2 x 4 in, 2 across", 0.5, 0.5, 0.15625, 0.15625, 4, 2, 0.1875, 0, 8.5, 11, 3)
INSERT INTO "LABELS.DB" VALUES ("Name badge 3 1/3 x 4 in, 2 across", 0.5, 0.5, 0.15625, 0.15625, 4, 3.3333, 0.1875, 0, 8.5, 11, 3)
INSERT INTO "LABELS.DB" VALUES ("A4 99.1 x 57 mm, 2 x 4", 1, 1, 1, 1, 9.5, 5.7, 0, 0, 21, 29.7, 4)
INSERT INTO "LABELS.DB" VALUES ("A4 63.5 x 33 mm, 3 x 8", 1.5, 1.5, 0.7, 0.7, 6.3, 3.3, 0.2, 0, 21, 29.7, 4)
CREATE TABLE "ADDRULES.DBF" (COUNTRY NUMERIC(5), RULE NUMERIC(5), LINENO NUMERIC(3), SEQUENCE NUMERIC(3), ;
   FIELDNAMES CHAR(120), SEPARATOR CHAR(10))
USE "ADDRULES.DBF" EXCLUSIVE
* country, rule, line, sequence, names, separator
rows = { ;
   {1, 1, 1, 1, '"NAME" "FULLNAME" "CONTACT" "CUSTOMER"', '""'}, ;
   {1, 2, 2, 1, '"ADDRESS" "STREET" "ADDRESS1" "ADDR1"', '""'}, ;
   {1, 3, 3, 1, '"CITY" "TOWN"', '", "'}, ;
   {1, 3, 3, 2, '"STATE" "REGION" "PROVINCE"', '" "'}, ;
   {1, 3, 3, 3, '"ZIP" "POSTALCODE" "POSTCODE"', '""'}, ;
   {1, 4, 4, 1, '"COUNTRY"', '""'}, ;
   {49, 1, 1, 1, '"NAME" "FULLNAME" "CONTACT" "CUSTOMER"', '""'}, ;
   {49, 2, 2, 1, '"ADDRESS" "STREET" "STRASSE"', '""'}, ;
   {49, 3, 3, 1, '"ZIP" "POSTALCODE" "PLZ"', '" "'}, ;
   {49, 3, 3, 2, '"CITY" "TOWN" "ORT"', '""'}}
FOR i = 1 TO ALEN(rows, 1)
   APPEND BLANK
   REPLACE COUNTRY WITH rows[i][1], RULE WITH rows[i][2], LINENO WITH rows[i][3], SEQUENCE WITH rows[i][4], ;
      FIELDNAMES WITH rows[i][5], SEPARATOR WITH rows[i][6]
NEXT
USE
