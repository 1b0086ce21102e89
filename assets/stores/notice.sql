-- The sequence numbers of notices that have been seen.
CREATE TABLE _DATA (idx TEXT);
