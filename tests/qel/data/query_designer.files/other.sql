--Database:NOSUCH
select * from people