// The inventory's object list ("/inventory/_objects.xml"), read where the game reads it: the scratch
// folder's copy comes in front of the sample game's.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/TiXmlExt.h"
#include "game/data/Inventory.h"

#include <cstdio>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

MW_FUZZ_TARGET(inventory)
{
    FuzzRig::start();
    const std::string folder = FuzzRig::scratchFolder() + "/inventory";
    const std::string path = folder + "/_objects.xml";
    mkdir(folder.c_str(), 0700);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try
    {
        // An object entry without a required item throws, as the game data's build expects.
        const Gamecore::Inventory inventory;
    }
    catch (const TiXmlExt::Exception&)
    {
    }
    // The scratch folder holds files only: the rig empties it file by file.
    std::remove(path.c_str());
    rmdir(folder.c_str());
}
