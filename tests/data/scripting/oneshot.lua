-- Runs its sibling by a relative name, then reports what it sees itself.
runScript("sibling")
whoRuns()
