#include "game/screens/hob/Hob.h"

Gamecore::Hob* FsmStates::Hob::nextHob = nullptr;
std::uint32_t FsmStates::Hob::nextReturnZone = 0;
std::uint32_t FsmStates::Hob::nextReturnLocation = 0;

FsmStates::Hob::Hob() : hob(nextHob), returnZone(nextReturnZone), returnLocation(nextReturnLocation)
{
    clearSlots();
}

void FsmStates::Hob::clearSlots()
{
    nextHob = nullptr;
    nextReturnZone = 0;
    nextReturnLocation = 0;
}
