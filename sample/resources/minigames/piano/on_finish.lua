-- The music box key was taken from the piano: the finishing chime.
playSound("sound/sfx/mg/mg_finish")
