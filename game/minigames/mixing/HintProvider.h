#pragma once

#include "engine/core/Name.h"

#include <boost/optional.hpp>

class StringBase;

namespace SpellmixingEvents
{
struct SceneObjectClicked;
}

namespace SpellmixingUtils
{
// How a mortar minigame words its hints: each operation gives the string-table key of the text to show in
// one situation, or none. The base answers serve a minigame that words nothing of its own.
class HintProvider
{
public:
    typedef boost::optional<Name<StringBase>> Key;

    virtual ~HintProvider() = default;

    // A click on a scene object that the current state did not use.
    virtual Key hintForUnusedClick(const SpellmixingEvents::SceneObjectClicked& event) const;
    // A wrong action on the loa while ingredients are missing, or only the bottle is.
    virtual Key hintMissingIngredients() const;
    virtual Key hintMissingBottle() const;
    virtual Key hintTooEarlyForMortar() const;
    virtual Key hintWrongLoaSlotForIngredient() const;
    virtual Key hintWrongLoaSlotForBottle() const;
    virtual Key hintLoaFull() const;
    virtual Key hintWrongIngredientsOrder() const;
    virtual Key hintReadyForMixing() const;
    virtual Key hintMixtureReady() const;
};

// The one base provider, for minigames without their own.
HintProvider& defaultHintProvider();
}
