-- Leaves the people (the files under Objects/Characters) out of the placement list read
-- before it, keeping the creatures' entries in their order: the creatures are then placed
-- exactly as they would be were there no people in the list at all.
local creatures = {}
for _, entry in ipairs(npcPlacementInfo) do
    if not string.find(entry.objectName, "/Objects/Characters/", 1, true) then
        table.insert(creatures, entry)
    end
end
npcPlacementInfo = creatures
