-- The sample's exit script, reporting each run.
probe("sail onExit")
