probe("pending")
