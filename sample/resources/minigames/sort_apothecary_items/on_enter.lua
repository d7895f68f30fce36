-- Each time the cabinet opens: while it is out of order, what is to be done with it, including what the
-- cabinet does not show by itself (the sheet holds the order, things are swapped in pairs, the missing one
-- comes from the inventory); once it is sorted, that the salve is there to take.
if not isMinigameFinishedWithoutReward_SortApothecaryItems() then
    showHint("puzzles/sort_apothecary_items/hints/on_enter")
elseif not isMinigameFinishedSortApothecaryItems() then
    showHint("puzzles/sort_apothecary_items/hints/take_reward")
end
