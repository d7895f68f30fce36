/*
 * Table-driven checks of the path helpers. resolveRelativePath reads a name relative to the folder
 * that holds the base file, joinToBaseFolder attaches a name to that folder, and makeRelativePath
 * gives the steps from a folder to a target. Every row holds a base, a name and the expected text,
 * and SCOPED_TRACE labels each failure with its row.
 */
#include "engine/core/PathUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// One row type serves both tables: it is (base file, name) for resolving and (folder, target) for
// relativising.
struct PathCase
{
    const char* base;
    const char* name;
    const char* expected;
};
} // namespace

TEST(PathUtil, ResolvesNamesAgainstTheFileThatNamesThem)
{
    // The rows pin down the rules. Backslashes become slashes, and a leading slash or backslash
    // ignores the base folder. A '..' cancels the folder before it; with none left it stays, so
    // /a/b.xml plus ../../x.png gives /../x.png. A base without a folder leaves the name as
    // written, including './x'.
    const PathCase cases[] = {
        {"/minigames/piano/layout.xml", "../common/key.png", "/minigames/common/key.png"},
        {"/minigames/piano/layout.xml", "./key.png", "/minigames/piano/key.png"},
        {"/minigames/piano/layout.xml", "/menu/a.png", "/menu/a.png"},
        {"/minigames/piano/layout.xml", "\\menu\\a.png", "/menu/a.png"},
        {"/minigames/piano/layout.xml", "sub\\key.png", "/minigames/piano/sub/key.png"},
        {"/b.xml", "name.png", "/name.png"},
        {"/b.xml", "./name.png", "/name.png"},
        {"b.xml", "name.png", "name.png"},
        {"menu\\main.gui", "ok.png", "menu/ok.png"},
        {"/a/b.xml", "../../x.png", "/../x.png"},
        {"/a/b.xml", "c/../../d/./e.png", "/d/e.png"},
        {"/a/b.xml", ".", "/a/."},
        {"b.xml", "x/..", "."},
        {"b.xml", "./x", "./x"},
        {"b.xml", "../x", "../x"},
    };
    for (const PathCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.base) + " + " + c.name);
        EXPECT_EQ(resolveRelativePath(c.base, c.name), c.expected);
    }
}

TEST(PathUtil, JoinsEvenAbsoluteNamesToTheFolder)
{
    // The leading slash of the name does not make it absolute here: it is appended under /gui.
    EXPECT_EQ(joinToBaseFolder("/gui/main.gui", "/common/ok.png"), "/gui/common/ok.png");
}

TEST(PathUtil, MakesPathsRelativeToAFolder)
{
    // Folders are compared segment by segment, and case matters. /Scripts and /scripts share only
    // the root, so the target is reached through one '..'. A target equal to the folder gives the
    // empty string.
    const PathCase cases[] = {
        {"/scripts/zone1", "/anims/door.anim", "../../anims/door.anim"},
        {"/scripts", "/scripts/doors/door.anim", "doors/door.anim"},
        {"/Scripts", "/scripts/door.anim", "../scripts/door.anim"},
        {"/", "/door.anim", "door.anim"},
        {"/a/b", "/a/b", ""},
    };
    for (const PathCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.base) + " -> " + c.name);
        EXPECT_EQ(makeRelativePath(c.base, c.name), c.expected);
    }
}
