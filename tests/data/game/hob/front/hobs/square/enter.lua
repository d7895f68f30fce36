probe("hob enter")
