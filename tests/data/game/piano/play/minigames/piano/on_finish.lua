probe("piano finished")
