probe("hob exit", getString ~= nil)
