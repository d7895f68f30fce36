probe("hint_request")
