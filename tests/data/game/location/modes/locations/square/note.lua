-- Reports every mouse event and every carried object applied.
---idle
function onLMouseDown(object) probe("note", "onLMouseDown") end
function onLMouseUp(object) probe("note", "onLMouseUp") end
function onRMouseDown(object) probe("note", "onRMouseDown") end
function onRMouseUp(object) probe("note", "onRMouseUp") end
function onMMouseDown(object) probe("note", "onMMouseDown") end
function onMMouseUp(object) probe("note", "onMMouseUp") end
function onMouseMove(object) probe("note", "onMouseMove") end
function onInventoryApplied(object, item) probe("note", "onInventoryApplied", item) end
