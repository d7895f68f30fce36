// Animation set files (".animset"), with the animation files of the sample game they may name.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/anim/AnimationSetReader.h"

MW_FUZZ_TARGET(animset)
{
    FuzzRig::start();
    readAnimationSet("/input", reinterpret_cast<const char*>(data), size);
}
