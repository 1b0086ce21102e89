-- The account numbers of favourite friends.
CREATE TABLE _DATA (_DATA TEXT);
