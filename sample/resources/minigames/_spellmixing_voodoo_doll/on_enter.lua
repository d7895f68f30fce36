-- Until the doll's things all lie on it, the doll says where they come from and where each goes; then the
-- riddle and the call to combine take over.
if not isMinigameFinishedVoodooDoll() and not voodooDoll_areIngredientsReady() then
    showHint("spellmixing/voodoo_doll/hints/on_enter")
end
