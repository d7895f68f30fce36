-- Reports who runs it: the one-shot script that started it, one level deeper.
whoRuns()
