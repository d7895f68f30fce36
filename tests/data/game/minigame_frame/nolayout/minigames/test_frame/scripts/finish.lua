probe("onFinish")
