#pragma once

#include "game/screens/cutscene/CutsceneAction.h"

#include <memory>
#include <string>

class FsmBase;
class Scene;
class TiXmlElement;

namespace SpellmixingStates
{
namespace ResetActions
{
// "reset_round": has the reset state lay the current round out again, at once, then finishes so that
// the actions after it start.
class ResetRound final : public CutsceneAction
{
public:
    // Sends to the machine, when there is one.
    explicit ResetRound(FsmBase* machine);
    ~ResetRound() override;

protected:
    void onStart() override;

private:
    FsmBase* machine;
    // Cleared by the destructor: the reset state owns the action and may end while it handles the reset.
    std::shared_ptr<bool> alive;
};

// "end_reset": tells the reset state at the next delivery that the reset is over. It never finishes.
class EndReset final : public CutsceneAction
{
public:
    explicit EndReset(FsmBase* machine);

protected:
    void onStart() override;

private:
    FsmBase* machine;
};
}
}

// The reader of the two reset actions for the cutscene-action loader; null for any other element.
std::unique_ptr<CutsceneAction> createResetAction(const TiXmlElement* element, const std::string& filePath,
                                                  Scene* scene, const TiXmlElement*& followUpElement);
