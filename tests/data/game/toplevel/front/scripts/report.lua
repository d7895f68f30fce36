-- Tells the test that it ran.
probe("report ran")
