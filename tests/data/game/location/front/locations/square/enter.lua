probe("enter")
