-- The carriage at the well: the manor is open to the traveller from here, and a click opens the travel map.
---idle
function onLMouseUp(object)
    allowZoneAccess("manor")
    gotoCarriage()
end
