// Zone files (".zone"), with the location files of the sample game they may name.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "game/data/Zone.h"

MW_FUZZ_TARGET(zone)
{
    FuzzRig::start();
    FuzzRig::writeInput("input.zone", data, size);
    const std::unique_ptr<Gamecore::Zone> zone = Gamecore::Zone::load("fuzz", "/input.zone");
    zone->findLocation(0);
}
