create table parts (id INTEGER PRIMARY KEY, label VARCHAR(10), qty INTEGER DEFAULT 7)
