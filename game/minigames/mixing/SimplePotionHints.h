#pragma once

#include "game/minigames/mixing/HintProvider.h"

#include <string>

namespace SpellmixingUtils
{
// The hints a simple potion words itself, under "spellmixing/<potion>/hints/": the vessel still to be
// set on the loa ("need_bowl"), the loa's middle slot (named by the potion, for its vessel) and the
// finished mixture ("successful_mixing").
class SimplePotionHints : public HintProvider
{
public:
    SimplePotionHints(const char* potionName, const char* middleSlotHint);

    Key hintMissingBottle() const override;
    Key hintWrongLoaSlotForIngredient() const override;
    Key hintWrongLoaSlotForBottle() const override;
    Key hintMixtureReady() const override;

protected:
    Key key(const char* name) const;

private:
    std::string prefix;
    const char* middleSlotHint;
};
}
