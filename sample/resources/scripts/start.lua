-- Runs once when a new game starts: the player begins on the square.
gotoLocation("village.square")
