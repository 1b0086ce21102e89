-- The play results that wait for their upload: the oldest in row 1, or '0' there when none waits, and the others in
-- the rows after it, oldest first.
CREATE TABLE _DATA (id INTEGER PRIMARY KEY, _DATA TEXT);
INSERT INTO _DATA VALUES (1, '0');
