-- The encoded guest token, or '0' before there is an account.
CREATE TABLE _DATA (id INTEGER PRIMARY KEY, _DATA TEXT);
INSERT INTO _DATA VALUES (0, '0');
