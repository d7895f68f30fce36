// Location files (".loc"): objects, scripts, music and apply-anywhere entries, read into a zone of their own.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "game/data/Location.h"
#include "game/data/Zone.h"

MW_FUZZ_TARGET(loc)
{
    FuzzRig::start();
    FuzzRig::writeInput("input.loc", data, size);
    Gamecore::Zone zone("fuzz");
    const std::unique_ptr<Gamecore::Location> location = Gamecore::Location::load(&zone, "input", "/input.loc");
    location->update(0.1);
}
