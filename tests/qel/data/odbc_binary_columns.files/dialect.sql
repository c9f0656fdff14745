create table scans (id INTEGER, label VARCHAR(10), data BLOB)
insert into scans values (1, 'first', x'00FF10')
insert into scans values (2, 'second', x'0102')
select id, label, hex(data) as bytes from scans
