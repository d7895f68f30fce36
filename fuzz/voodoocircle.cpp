// The voodoo circle's files, each fed the same input: the configuration ("_config.xml", read by the
// record), a shape file ("shapes/01.xml", its points placed at a patch) and the layout's "patch" elements
// (built as the top state builds them below the scene's root), after which the points are painted on the
// patch's vertex grid as the drawing does.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/FileRead.h"
#include "engine/core/TiXmlExt.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObjectLayout.h"
#include "engine/scene/ScenePatch2d.h"
#include "game/minigames/voodoo_circle/ShapeFile.h"
#include "game/minigames/voodoo_circle/VoodooCircleRecord.h"

#include <tinyxml.h>

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

// Every one of the three files below receives the same fuzz bytes, so one input is read as
// configuration, as shape file and as layout at the same time.
MW_FUZZ_TARGET(voodoocircle)
{
    namespace VoodooCircle = Gamecore::Minigames::Puzzles::VoodooCircle;
    FuzzRig::start();
    FuzzRig::writeInputAt("minigames/voodoo_circle/_config.xml", data, size);
    FuzzRig::writeInputAt("minigames/voodoo_circle/shapes/01.xml", data, size);
    FuzzRig::writeInputAt("minigames/voodoo_circle/layout.xml", data, size);

    {
        // The record lives only in this block and is destroyed before the shape file and the
        // layout are read.
        VoodooCircle::Minigame record;
        if (record.loaded)
            record.isReadyForDrawing();
    }

    std::vector<std::pair<int, int>> points;
    // Fills `points` from the shape file. When the file yields no points, the painting loop below
    // has nothing to mark, but each patch is still rebuilt.
    VoodooCircle::readShapeFile("/minigames/voodoo_circle/shapes/01.xml", 312.0, 160.0, points);

    {
        SceneGame scene(FuzzRig::window(), "scene_pz14", true);
        // These pointers are kept only so the patches can be painted after the layout is read.
        // They are used only inside this block, while `scene` exists.
        std::vector<ScenePatch2d*> patches;
        // An exception stops the walk at the offending element. Patches built before it stay in
        // `patches` and are still painted.
        try
        {
            const std::unique_ptr<char[]> text = readFileText("/minigames/voodoo_circle/layout.xml");
            TiXmlDocument document;
            // `text` is null when the file is missing. A failed parse builds no patch at all.
            if (text && TiXmlExt::parse(document, text.get(), TIXML_ENCODING_UTF8))
                if (const TiXmlElement* objects = document.FirstChildElement("objects"))
                    for (const TiXmlElement* element = objects->FirstChildElement("patch"); element;
                         element = element->NextSiblingElement("patch"))
                    {
                        ScenePatch2d* patch = createScenePatch2dFromLayout(element, &scene);
                        // The patch is attached under the root before it is recorded, so the
                        // `scene.update` below reaches it.
                        scene.getRoot()->addChild(patch);
                        patches.push_back(patch);
                    }
        }
        catch (const TiXmlExt::Exception&)
        {
        }
        catch (const boost::bad_lexical_cast&)
        {
        }
        for (ScenePatch2d* patch : patches)
        {
            const float cellWidth = patch->getWidth() / static_cast<float>(patch->getSegmentsX());
            const float cellHeight = patch->getHeight() / static_cast<float>(patch->getSegmentsY());
            // Written as `!(x > 0)` so that a zero or negative size, or a NaN from 0/0, skips the
            // patch instead of dividing by it below.
            if (!(cellWidth > 0.0f) || !(cellHeight > 0.0f))
                continue;
            for (const auto& point : points)
            {
                // Picks the grid column holding the point. For example, a point at x 400 on a
                // patch at x 300 with cells 25 wide gives (400 - 300) / 25 = 4, so column 4.
                const float i = std::trunc((static_cast<float>(point.first) - patch->getPosition().x) / cellWidth);
                const float j = std::trunc((static_cast<float>(point.second) - patch->getPosition().y) / cellHeight);
                // The range is checked in float before converting to an index, so points off the
                // grid, and NaN (all of whose comparisons fail), are dropped. On an empty grid the
                // first test fails, so `vertexAlpha[0]` is never read.
                if (i >= 0.0f && j >= 0.0f && i < static_cast<float>(patch->vertexAlpha.size()) &&
                    j < static_cast<float>(patch->vertexAlpha[0].size()))
                    patch->vertexAlpha[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = 1.0f;
            }
            // One rebuild per patch after all its points are marked, even when no point landed on
            // it.
            patch->requestRebuild();
        }
        scene.update(0.1);
    }
    // Runs after the scene's block has closed, so the scene is gone before the scratch files are
    // cleared.
    FuzzRig::clearScratch();
}
