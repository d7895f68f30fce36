-- The end of a test cutscene: tells the test.
probe("end")
