// The game definition ("mirewick.game"), read by a whole game data object over the sample game's files,
// with its zones and their locations.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/TiXmlExt.h"
#include "engine/render/RenderWnd.h"
#include "game/data/GameData.h"
#include "game/scripting/LuaFsmMan.h"

namespace
{
struct HeadlessGameWindow : RenderWnd
{
    bool begin() override { return true; }
    void end() override {}
    void setCursorPos(int, int) override {}
    void showCursor(bool) override {}
    void setClientSize(unsigned width, unsigned height) override { onResize(width, height); }
};
}

MW_FUZZ_TARGET(game)
{
    FuzzRig::start();
    static LuaFsmMan scripts;
    LuaFsmMan* const previousScripts = luaFsmMan;
    luaFsmMan = &scripts;
    FuzzRig::writeInput("mirewick.game", data, size);
    boost::intrusive_ptr<HeadlessGameWindow> window(new HeadlessGameWindow);
    window->setClientSize(800, 600);
    try
    {
        GameData::rebuild(*window);
    }
    catch (const TiXmlExt::Exception&)
    {
    }
    delete gameData;
    gameData = nullptr;
    FuzzRig::clearScratch();
    luaFsmMan = previousScripts;
}
