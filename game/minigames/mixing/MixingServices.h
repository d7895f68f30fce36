#pragma once

#include "game/minigames/mixing/ModelBase.h"

#include <string>

namespace SpellmixingUtils
{
// What the mortar minigames ask of the running game beyond their scene, model and configuration: the
// gameplay scenario's text message, the carried inventory and one-shot sounds in the effects group.
// The minigame states give the game's own; tests give one that records.
class MixingServices : public Gamecore::Minigames::Spellmixing::SolveServices
{
public:
    virtual void showTextMessage(const std::string& text) = 0;
    virtual void removeTextMessage(bool honourMinimumTime) = 0;
    // The text message is on screen and shows exactly this text.
    virtual bool isTextMessageShown(const std::string& text) const = 0;
    virtual void playSoundFx(const std::string& name) = 0;

protected:
    ~MixingServices() = default;
};
}
