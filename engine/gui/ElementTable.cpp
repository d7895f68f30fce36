#include "engine/gui/Group.h"
#include "engine/gui/Layout.h"

#include "engine/core/NeverDestroyed.h"

namespace Gui
{
const ElementTable& elementTable()
{
    static NeverDestroyed<ElementTable> table(ElementTable{
        {"include", &makeInclude},
        {"group", &makeWidget<Group>},
    });
    return table.get();
}
}
