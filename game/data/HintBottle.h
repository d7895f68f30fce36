#pragma once

#include "engine/core/ResourceUpdateCallback.h"
#include "engine/core/Serializable.h"

#include <string>

namespace Gamecore
{
// The charge that hints are paid from, with its price per hint and refill speed from the game
// definition. Its users read and change the members directly: a hint is affordable while `charge` is
// at least `costPerHint`, and the HUD adds `rechargeRate` times the frame time.
class HintBottle : public ResourceUpdateCallback, public Serializable
{
public:
    // Full, with the price and speed of "/mirewick.game" (see reloadFile).
    HintBottle();
    ~HintBottle() override;

    // Reads the price and speed again from "/mirewick.game", whatever the path: the optional
    // "hint_bottle" child of the document's first element, with the unsigned attributes "numHints" and
    // "fullRechargeSeconds" (throws the TiXmlExt exception when one is missing or not an unsigned
    // number). Without the file or the element the initial values apply.
    void reloadFile(const std::string& path) override;

    // Only the charge: price and speed always come from the current file.
    void serialize(SerializeArchive& archive) override;

    static constexpr float initialCostPerHint = 1.0f;
    static constexpr float initialRechargeRate = 0.0083f;

    // 1.0 is a full bottle.
    float charge = 1.0f;
    float costPerHint = initialCostPerHint;
    // Fill per second.
    float rechargeRate = initialRechargeRate;
};
}
