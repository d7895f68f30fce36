#pragma once

#include "engine/gui/GuiRoot.h"
#include "engine/render/TextureFramePlain.h"
#include "engine/render/TextureInst.h"
#include "engine/scene/SceneObject2d.h"

#include "GuiTestRig.h"
#include "PictureRig.h"
#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <stdexcept>
#include <string>

// A shown GUI whose widgets come from a layout written by the test, over the GUI test data (the
// pictures under "pics/" are 8, 10, 12 and 14 pixels wide for normal, hover, clicked and disabled).
struct ControlFixture : GuiFixtureBase
{
    PictureRig pictures;
    TempDir temp;
    MountedTree tree{{MW_TEST_DATA_DIR "/gui", temp.path()}};

    void layout(const std::string& text)
    {
        temp.write("case.gui", "<gui>" + text + "</gui>");
        root->loadLayout("/case.gui");
        settle();
    }

    // Two frames: sizes and positions that widgets change in an update reach their nodes in the next.
    void settle()
    {
        place();
        place();
    }

    template <class W>
    W& find(const char* id)
    {
        W* found = dynamic_cast<W*>(root->getRootWidget().findWidget(Name<Gui::Widget>(id), false));
        if (!found)
            throw std::runtime_error(std::string("no such widget ") + id);
        return *found;
    }

    // The click and changed notices of the log, in order.
    EventLog notices() const
    {
        EventLog kept;
        for (const std::string& line : log)
            if (line.find(":click") != std::string::npos || line.find(":changed") != std::string::npos)
                kept.push_back(line);
        return kept;
    }

    // The width of the picture on the object, 0 without one.
    static unsigned shownWidth(const SceneObject2d& object)
    {
        TextureInst* picture = object.getPicture();
        return picture ? picture->getCurrentFrame()->asPlain()->getWidth() : 0;
    }
};
