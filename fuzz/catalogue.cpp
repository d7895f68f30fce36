// The message catalogue (".mo"): loading, and every text the game asks of it.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/GetTextExt.h"

MW_FUZZ_TARGET(catalogue)
{
    FuzzRig::start();
    FuzzRig::writeInput("input.mo", data, size);
    GetTextExt catalogue;
    if (!catalogue.load("input.mo"))
        return;
    std::wstring characters;
    catalogue.collectCharacters(characters);
    catalogue.translate("");
    catalogue.expandText("%a% %% %b");
}
