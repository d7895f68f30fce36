/*
 * Supplies the base wording of the mortar hints. Four situations map to fixed keys under
 * "spellmixing/common/hints/", and every other situation returns none, so nothing is shown there
 * unless a derived provider overrides it. defaultHintProvider hands out one function-local static
 * provider, built on its first call and shared by every caller.
 */
#include "game/minigames/mixing/HintProvider.h"

#include "engine/core/StringBase.h"

namespace SpellmixingUtils
{
// The clicked object is not looked at, so the base has no text for any unused click.
HintProvider::Key HintProvider::hintForUnusedClick(const SpellmixingEvents::SceneObjectClicked& /*event*/) const
{
    return boost::none;
}

HintProvider::Key HintProvider::hintMissingIngredients() const
{
    return Name<StringBase>("spellmixing/common/hints/need_more_ingredients");
}

HintProvider::Key HintProvider::hintMissingBottle() const
{
    return boost::none;
}

HintProvider::Key HintProvider::hintTooEarlyForMortar() const
{
    return Name<StringBase>("spellmixing/common/hints/need_to_put_in_loa_first");
}

HintProvider::Key HintProvider::hintWrongLoaSlotForIngredient() const
{
    return boost::none;
}

HintProvider::Key HintProvider::hintWrongLoaSlotForBottle() const
{
    return boost::none;
}

HintProvider::Key HintProvider::hintLoaFull() const
{
    return boost::none;
}

HintProvider::Key HintProvider::hintWrongIngredientsOrder() const
{
    return Name<StringBase>("spellmixing/common/hints/wrong_order_of_ingredients");
}

HintProvider::Key HintProvider::hintReadyForMixing() const
{
    return Name<StringBase>("spellmixing/common/hints/ready_to_mix");
}

HintProvider::Key HintProvider::hintMixtureReady() const
{
    return boost::none;
}

HintProvider& defaultHintProvider()
{
    static HintProvider provider;
    return provider;
}
}
