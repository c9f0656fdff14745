create table scans (id INTEGER, label VARCHAR(10), data BYTEA)
insert into scans values (1, 'first', '\x00FF10')
insert into scans values (2, 'second', '\x0102')
select id, label, upper(encode(data, 'hex')) as bytes from scans
