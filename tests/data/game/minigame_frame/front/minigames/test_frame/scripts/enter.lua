probe("onEnter")
