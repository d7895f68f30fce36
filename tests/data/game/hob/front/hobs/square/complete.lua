probe("hob complete")
