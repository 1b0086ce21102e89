-- The play result that waits for its upload, or '0'.
CREATE TABLE _DATA (id INTEGER PRIMARY KEY, _DATA TEXT);
INSERT INTO _DATA VALUES (1, '0');
