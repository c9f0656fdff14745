create table probes (id INTEGER PRIMARY KEY, r REAL, t VARCHAR(5))
