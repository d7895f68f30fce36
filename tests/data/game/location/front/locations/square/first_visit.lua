probe("first_visit")
