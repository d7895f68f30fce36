-- Reports every mouse event and every carried object applied.
---idle
function onLMouseDown(object) probe("stall", "onLMouseDown") end
function onLMouseUp(object) probe("stall", "onLMouseUp") end
function onRMouseDown(object) probe("stall", "onRMouseDown") end
function onRMouseUp(object) probe("stall", "onRMouseUp") end
function onMMouseDown(object) probe("stall", "onMMouseDown") end
function onMMouseUp(object) probe("stall", "onMMouseUp") end
function onMouseMove(object) probe("stall", "onMouseMove") end
function onInventoryApplied(object, item) probe("stall", "onInventoryApplied", item) end
