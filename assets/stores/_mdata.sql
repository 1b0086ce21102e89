-- Installed, but no statement uses it.
CREATE TABLE _DATA (id INTEGER PRIMARY KEY, _DATA TEXT);
