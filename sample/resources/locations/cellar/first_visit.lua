-- Runs the first time the player stands in the manor's cellar: the carriage's map also drives there
-- straight from the well, so the sign back to the hall keeps the arrival in its state, as the hall's sign to
-- the carriage does.
gotoState("manor.cellar.to_hall", "arrived")
