#pragma once

namespace Gamecore
{
class SpellIngredient;
namespace Minigames
{
namespace Spellmixing
{
class Config;
}
}
}

namespace FsmStates
{
namespace SimpleSpellmixingStates
{
template <class M>
struct ControlTyped;
namespace ControlStates
{
template <class M>
struct Init;
}
}
}

namespace SpellmixingStates
{
// What the mixing states of potion M hang from: the control region they live in, the Init that every
// completed action returns to, and which ingredients of the spell's page the skip meter does not wait
// for. The simple potions take these; a potion with its own control region specialises it.
template <class M>
struct MixingTraits
{
    typedef FsmStates::SimpleSpellmixingStates::ControlTyped<M> Control;
    typedef FsmStates::SimpleSpellmixingStates::ControlStates::Init<M> Init;

    static bool isExemptFromSpell(const Gamecore::SpellIngredient&, const Gamecore::Minigames::Spellmixing::Config&)
    {
        return false;
    }
};
}
