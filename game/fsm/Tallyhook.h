#pragma once

#include <cstdint>
#include <string>

// The level name of the tracking records: the chapter plus 10, then the place's level code
// (chapter 1, "0600" gives "110600"). Counted in 64 bits: any chapter a script or a save can set has its
// sum.
std::wstring makeTallyhookLevelName(std::int64_t chapter, const std::string& levelCode);
// The same with the running game's chapter (the first chapter while no game runs).
std::wstring makeTallyhookLevelName(const std::string& levelCode);

// The text of an exit reason: "win", "skip", or "user_request" (left by the player, and any other).
const char* tallyhookReasonText(int reason);

// Hears the level-tracking records that reach the outermost state. The game has no tracking service,
// so it sets none; tests record through one.
class TallyhookListener
{
public:
    virtual ~TallyhookListener() = default;
    virtual void enterLevel(const std::wstring& levelName, const std::wstring& kind, double playTime) = 0;
    virtual void exitLevel(const std::wstring& levelName, const std::wstring& kind, const std::string& reason,
                           double playTime) = 0;
};
