create table gauges (id INTEGER PRIMARY KEY, r REAL, n NUMERIC(12,6), t VARCHAR(10))
