-- Runs the first time the player stands in the manor's hall: the carriage has brought the player to the
-- manor, which the sign back to the carriage keeps in its state.
gotoState("manor.hall.to_carriage", "arrived")
