-- Runs the first time the player stands in the manor's cellar. The carriage can bring the player here
-- before the hall, so the cellar marks the arrival at the manor as the hall's first visit does: the hint
-- script reads it from the hall's sign back to the carriage.
gotoState("manor.hall.to_carriage", "arrived")
