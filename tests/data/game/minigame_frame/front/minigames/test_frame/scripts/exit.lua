probe("onExit")
