-- A new game: tells the test, then goes to the square as the sample's start script does.
probe("start")
gotoLocation("village.square")
