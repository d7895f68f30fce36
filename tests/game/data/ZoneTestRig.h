#pragma once

#include "engine/core/SerializeArchiveXmlLoading.h"
#include "engine/core/SerializeArchiveXmlSaving.h"
#include "engine/core/Serializable.h"
#include "game/data/Object.h"
#include "game/scripting/LuaFsm.h"
#include "game/scripting/LuaFsmInst.h"
#include "game/scripting/LuaFsmMan.h"
#include "game/scripting/ScriptApi.h"
#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <tinyxml.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ZoneTesting
{
// Data files written by the test into a mounted temporary folder, with a script manager installed as
// the game's for the length of the test.
struct DataFiles : ::testing::Test
{
    TempDir temp;
    MountedTree tree{{temp.path()}};
    LuaFsmMan scripts;
    LuaFsmMan* previousScripts = luaFsmMan;

    DataFiles() { luaFsmMan = &scripts; }
    ~DataFiles() override { luaFsmMan = previousScripts; }

    void write(const std::string& path, const std::string& text) { temp.write(path, text); }
};

// Lets the scripts under test say what they see. While it lives, every new interpreter has the global
// functions named at construction; each call adds one line: the function's name, then its string
// arguments, each after a '|', then, while an object is watched, " @" and the name of that object's
// current state ("?" for a state its machine lacks, "-" for none).
class ScriptReports
{
public:
    // Names out of "report", "gotoLocation", "gotoHob", "showMessageDialog" and "getString" (which
    // answers its key back).
    explicit ScriptReports(std::initializer_list<const char*> names)
    {
        const std::pair<const char*, ScriptFunction> probes[] = {
            {"report", report}, {"gotoLocation", recordAs<0>}, {"gotoHob", recordAs<1>},
            {"showMessageDialog", recordAs<2>}, {"getString", getString},
        };
        for (const char* name : names)
            for (const auto& probe : probes)
                if (std::string(probe.first) == name)
                    added.emplace_back(new ScopedScriptFunction(name, probe.second));
        lines().clear();
        watched() = nullptr;
    }
    ~ScriptReports() { watched() = nullptr; }

    // The lines since the last call, which empties the list.
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(lines());
        return taken;
    }

    void watch(const Gamecore::Object* object) { watched() = object; }

private:
    static int report(lua_State* lua) { return record("report", lua); }
    template <int N>
    static int recordAs(lua_State* lua)
    {
        const char* const names[] = {"gotoLocation", "gotoHob", "showMessageDialog"};
        return record(names[N], lua);
    }
    static int getString(lua_State* lua)
    {
        record("getString", lua);
        lua_pushstring(lua, lua_isstring(lua, 1) ? lua_tostring(lua, 1) : "");
        return 1;
    }

    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> recorded;
        return recorded;
    }
    static const Gamecore::Object*& watched()
    {
        static const Gamecore::Object* object = nullptr;
        return object;
    }

    static int record(const char* name, lua_State* lua)
    {
        std::string line = name;
        for (int i = 1; i <= lua_gettop(lua); ++i)
        {
            std::size_t length = 0;
            const char* text = lua_isstring(lua, i) ? lua_tolstring(lua, i, &length) : nullptr;
            line += "|" + (text ? std::string(text, length) : std::string("?"));
        }
        if (const Gamecore::Object* object = watched())
        {
            std::string state = "-";
            if (object->script && object->script->currentState)
            {
                const LuaFsm::StatePtr found = object->script->fsm->findState(*object->script->currentState);
                state = found ? found->name : "?";
            }
            line += " @" + state;
        }
        lines().push_back(line);
        return 0;
    }

    std::vector<std::unique_ptr<ScopedScriptFunction>> added;
};

// The saved form of the object as printed XML text.
inline std::string savedText(Serializable& object)
{
    TiXmlElement root("archive");
    SerializeArchiveXmlSaving archive(&root);
    archive % object;
    TiXmlPrinter printer;
    printer.SetIndent("");
    printer.SetLineBreak("\n");
    root.Accept(&printer);
    return printer.Str();
}

// Applies a saved text (savedText's form) onto the object.
inline void loadText(Serializable& object, const std::string& text)
{
    TiXmlDocument document;
    document.Parse(text.c_str());
    if (document.Error() || !document.RootElement())
        throw std::runtime_error("saved text does not parse");
    SerializeArchiveXmlLoading archive(document.RootElement());
    archive % object;
}
}
