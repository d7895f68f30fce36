---noisy
print("the sandbox has no print")
---quiet
quiet = true
