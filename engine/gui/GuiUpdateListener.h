#pragma once

#include "engine/core/ResourceUpdateCallback.h"

#include <string>
#include <vector>

namespace Gui
{
class GuiRoot;

// The files one load of a GUI read (layout, includes, templates, each once in the order first
// read); told that one of them changed, it rebuilds the GUI.
class GuiUpdateListener : public ResourceUpdateCallback
{
public:
    explicit GuiUpdateListener(GuiRoot& root) : root(&root) {}

    void addFile(const std::string& path);
    const std::vector<std::string>& getFiles() const { return files; }

    // Rebuilds the whole GUI, whichever file changed.
    void reloadFile(const std::string& path) override;

private:
    GuiRoot* root;
    std::vector<std::string> files;
};
}
