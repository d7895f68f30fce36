-- A new game goes straight to the square.
gotoLocation("village.square")
