/*
 * Builds tracking level names from a chapter and a level code, and turns a numeric exit reason
 * into its text.
 */
#include "game/fsm/Tallyhook.h"

#include "engine/core/TextConvert.h"
#include "game/data/GameData.h"

std::wstring makeTallyhookLevelName(std::int64_t chapter, const std::string& levelCode)
{
    return toWide(std::to_string(chapter + 10) + levelCode);
}

std::wstring makeTallyhookLevelName(const std::string& levelCode)
{
    return makeTallyhookLevelName(gameData ? static_cast<std::int64_t>(gameData->chapter) : 1, levelCode);
}

const char* tallyhookReasonText(int reason)
{
    switch (reason)
    {
    // Reasons other than 0 and 1, negative ones included, fall to the default.
    case 0:
        return "win";
    case 1:
        return "skip";
    default:
        return "user_request";
    }
}
