#include "engine/gui/Button.h"
#include "engine/gui/EditBox.h"
#include "engine/gui/Group.h"
#include "engine/gui/Label.h"
#include "engine/gui/Layout.h"

#include "engine/core/NeverDestroyed.h"

namespace Gui
{
const ElementTable& elementTable()
{
    static NeverDestroyed<ElementTable> table(ElementTable{
        {"include", &makeInclude},
        {"button", &makeWidget<Button>},
        {"group", &makeWidget<Group>},
        {"label", &makeWidget<Label>},
        {"editbox", &makeWidget<EditBox>},
    });
    return table.get();
}
}
