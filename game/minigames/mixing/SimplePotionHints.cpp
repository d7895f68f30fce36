/*
 * Builds the string-table keys of a simple potion's hints by joining "spellmixing/<potion>/hints/"
 * to a hint name. Both wrong-loa-slot hints give the same potion-chosen middle-slot key.
 */
#include "game/minigames/mixing/SimplePotionHints.h"

#include "engine/core/StringBase.h"

namespace SpellmixingUtils
{
// The middle-slot name is kept as a pointer, not copied, so its string must outlive this object.
SimplePotionHints::SimplePotionHints(const char* potionName, const char* middleSlotHint)
    : prefix(std::string("spellmixing/") + potionName + "/hints/"), middleSlotHint(middleSlotHint)
{
}

HintProvider::Key SimplePotionHints::hintMissingBottle() const
{
    return key("need_bowl");
}

HintProvider::Key SimplePotionHints::hintWrongLoaSlotForIngredient() const
{
    return key(middleSlotHint);
}

HintProvider::Key SimplePotionHints::hintWrongLoaSlotForBottle() const
{
    return key(middleSlotHint);
}

HintProvider::Key SimplePotionHints::hintMixtureReady() const
{
    return key("successful_mixing");
}

// For potion "p" and name "need_bowl" the key is "spellmixing/p/hints/need_bowl".
HintProvider::Key SimplePotionHints::key(const char* name) const
{
    return Name<StringBase>(prefix + name);
}
}
