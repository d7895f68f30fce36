#include "game/data/HintBottle.h"

#include "engine/core/SerializeArchive.h"
#include "engine/core/TiXmlExt.h"
#include "game/data/XmlDataFile.h"

#include <tinyxml.h>

namespace Gamecore
{
HintBottle::HintBottle()
{
    reloadFile(std::string());
}

HintBottle::~HintBottle() = default;

void HintBottle::reloadFile(const std::string& path)
{
    (void)path;
    float cost = initialCostPerHint;
    float rate = initialRechargeRate;
    TiXmlDocument document;
    if (readXmlDataFile("/mirewick.game", document))
    {
        const TiXmlElement* root = document.FirstChildElement();
        if (const TiXmlElement* bottle = root ? root->FirstChildElement("hint_bottle") : nullptr)
        {
            const unsigned int hints = TiXmlExt::attribute<unsigned int>(bottle, "numHints");
            const unsigned int seconds = TiXmlExt::attribute<unsigned int>(bottle, "fullRechargeSeconds");
            // No hints per bottle makes a hint cost more than a full bottle holds.
            cost = hints == 0 ? 2.0f : 1.0f / static_cast<float>(hints);
            // A bottle that refills "at once" would divide by zero: it keeps the usual speed.
            if (seconds != 0)
                rate = 1.0f / static_cast<float>(seconds);
        }
    }
    costPerHint = cost;
    rechargeRate = rate;
}

void HintBottle::serialize(SerializeArchive& archive)
{
    archive % charge;
}
}
