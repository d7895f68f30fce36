#pragma once

#include "engine/core/SerializeArchiveXmlLoading.h"
#include "engine/core/SerializeArchiveXmlSaving.h"
#include "engine/core/Serializable.h"
#include "game/scripting/LuaFsmMan.h"
#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <stdexcept>
#include <string>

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
