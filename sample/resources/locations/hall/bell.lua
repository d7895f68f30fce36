-- The bell of the hall: a click asks whether to ring it, and the answer decides what follows.
---idle
function onStateEnter(object)
    setCursor(object, "interact")
end
function onLMouseUp(object)
    showConfirmationDialog("%hall_bell_question%",
        "if dialogResult == 'yes' then showMessageDialog('%hall_bell_rung%') end")
end
