-- Applied anywhere on the square.
probe("anywhere")
