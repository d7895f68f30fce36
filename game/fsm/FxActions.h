#pragma once

#include "game/screens/cutscene/CutsceneAction.h"

#include <memory>
#include <string>

class FsmBase;
class Scene;
class TiXmlElement;

namespace FxActions
{
// Tells the machine that a scripted effect sequence has reached its end; never finishes by itself.
class EndFx final : public CutsceneAction
{
public:
    explicit EndFx(FsmBase* machine) : machine(machine) {}

protected:
    void onStart() override;
    // It tells the end at once.
    boost::optional<double> ownSeconds() const override { return 0.0; }

private:
    FsmBase* machine;
};
}

// The extra action reader of effect sequences: "end_fx" (the whole tag) makes an `FxActions::EndFx`
// whose follow-ups are its own child elements; any other tag is left to the common reader (null).
std::unique_ptr<CutsceneAction> createFxAction(const TiXmlElement* element, const std::string& filePath, Scene* scene,
                                               const TiXmlElement*& followUpElement);
