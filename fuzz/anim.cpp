// Animation files (".anim"): key tracks and constants of floats, vectors and pictures.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationReader.h"

MW_FUZZ_TARGET(anim)
{
    FuzzRig::start();
    readAnimation("/input", reinterpret_cast<const char*>(data), size);
}
