-- The cached resource answer and its hash.
CREATE TABLE _SYSTEM (id INTEGER PRIMARY KEY, _HASH TEXT, _RESOURCE TEXT);
INSERT INTO _SYSTEM VALUES (1, '0', '0');
