/*
 * Maps each layout element name to the function that builds it: "include" to makeInclude, and
 * every other name to makeWidget for its widget class.
 */
#include "engine/gui/Button.h"
#include "engine/gui/CheckBox.h"
#include "engine/gui/EditBox.h"
#include "engine/gui/Group.h"
#include "engine/gui/Image.h"
#include "engine/gui/Label.h"
#include "engine/gui/Layout.h"
#include "engine/gui/ProgressIndicator.h"
#include "engine/gui/Slider.h"

#include "engine/core/NeverDestroyed.h"

namespace Gui
{
const ElementTable& elementTable()
{
    // Built once, on the first call, and never destroyed.
    static NeverDestroyed<ElementTable> table(ElementTable{
        {"include", &makeInclude},
        {"button", &makeWidget<Button>},
        {"group", &makeWidget<Group>},
        {"label", &makeWidget<Label>},
        {"editbox", &makeWidget<EditBox>},
        {"image", &makeWidget<Image>},
        {"checkbox", &makeWidget<CheckBox>},
        {"slider", &makeWidget<Slider>},
        {"progress", &makeWidget<ProgressIndicator>},
    });
    return table.get();
}
}
