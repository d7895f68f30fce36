-- Runs once the outro is over: the story is told, the game ends (its saved progress goes) and the
-- credits roll, which lead back to the main menu.
endGame()
