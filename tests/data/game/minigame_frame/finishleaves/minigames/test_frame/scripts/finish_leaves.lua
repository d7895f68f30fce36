probe("onFinish")
exitMinigame()
