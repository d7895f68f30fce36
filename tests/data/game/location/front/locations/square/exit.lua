probe("exit")
