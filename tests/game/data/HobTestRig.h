#pragma once

#include "engine/render/RenderDeviceError.h"
#include "engine/render/RenderSystemDX.h"
#include "engine/render/TextureMan.h"
#include "engine/render/TextureMaskMan.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/Hob.h"

#include "support/MountedTree.h"
#include "support/TempDir.h"
#include "support/UndrawnWindow.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

// Rounds read from scene files with the real texture and material managers, on a window that is
// never shown. The tree holds the sample game (its quad material, its texts and the square's scene),
// the scene tests' pictures, tests/data/game and, searched first, a temporary folder for scene files
// written by a test.
class HobTest : public testing::Test
{
protected:
    void SetUp() override
    {
        try
        {
            RenderSystemDX::instance();
        }
        catch (const RenderDeviceError& error)
        {
            const char* ci = std::getenv("CI");
            if (ci && std::strcmp(ci, "true") == 0)
                FAIL() << "no graphics device: " << error.what();
            GTEST_SKIP() << "no graphics device: " << error.what();
        }
        tree.reset(new MountedTree({MW_TEST_DATA_DIR "/../../sample/resources",
                                    MW_TEST_DATA_DIR "/../../sample/localization", MW_TEST_DATA_DIR "/scene",
                                    MW_TEST_DATA_DIR "/game", temp.path()}));
        // As the game does at start-up: every decoded picture gets its hit mask.
        textureMan->imageLoadListeners.connect(&TextureMaskMan::instance());
    }

    void TearDown() override
    {
        TextureMaskMan::instance().disconnectAll();
        tree.reset();
    }

    // Writes a scene file into the temporary folder; returns its path in the tree.
    std::string writeScene(const std::string& name, const std::string& text) const
    {
        temp.write("hobs/" + name, text);
        return "hobs/" + name;
    }

    // The text of a file below tests/data/game.
    static std::string dataFile(const std::string& name)
    {
        std::ifstream in(std::string(MW_TEST_DATA_DIR) + "/game/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    boost::intrusive_ptr<Gamecore::Hob> load(const std::string& path, const std::string& round, unsigned seed = 1)
    {
        boost::intrusive_ptr<Gamecore::Hob> hob = Gamecore::Hob::load(seed, path, round, *window);
        // Hit tests use the transforms of the last update.
        hob->scene->update(0.0);
        return hob;
    }

    TempDir temp;
    std::unique_ptr<MountedTree> tree;
    boost::intrusive_ptr<UndrawnWindow> window{new UndrawnWindow};
};
