#include "engine/gui/GuiUpdateListener.h"

#include "engine/gui/GuiRoot.h"

#include <algorithm>

namespace Gui
{
void GuiUpdateListener::addFile(const std::string& path)
{
    if (std::find(files.begin(), files.end(), path) == files.end())
        files.push_back(path);
}

void GuiUpdateListener::reloadFile(const std::string&)
{
    // A broken edit keeps what could be built; the notifier has no one to report to.
    try
    {
        root->reload();
    }
    catch (...)
    {
    }
}
}
