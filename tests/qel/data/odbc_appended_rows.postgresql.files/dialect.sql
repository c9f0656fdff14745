create table parts (id SERIAL PRIMARY KEY, label VARCHAR(10), qty INTEGER DEFAULT 7)
