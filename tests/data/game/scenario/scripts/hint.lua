-- The game's hint script as the scenario tests see it: it tells the test that it ran.
noteHintScript()
