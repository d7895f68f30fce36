probe("hint")
