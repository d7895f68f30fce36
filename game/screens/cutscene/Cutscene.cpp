#include "game/screens/cutscene/Cutscene.h"

std::string FsmStates::Cutscene::nextName;
std::string FsmStates::Cutscene::nextScript;
bool FsmStates::Cutscene::nextSkippable = false;

FsmStates::Cutscene::Cutscene() : name(nextName), script(nextScript), skippable(nextSkippable)
{
    clearSlots();
}

void FsmStates::Cutscene::clearSlots()
{
    nextName.clear();
    nextScript.clear();
    nextSkippable = false;
}
