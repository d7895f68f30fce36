-- Leaving the sail changes nothing on the shore; it may run twice on the way out.
log("the sail is left")
