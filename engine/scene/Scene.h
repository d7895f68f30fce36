#pragma once

#include <memory>
#include <string>

class SceneNode;
class SceneObject2d;

// A tree of scene nodes under the root "WORLD", updated once per frame. Deleting the scene
// deletes the whole tree.
class Scene
{
public:
    explicit Scene(const std::string& name);
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& getName() const { return name; }
    SceneNode* getRoot() const { return root.get(); }

    // Deletes the nodes marked for deletion, then updates the enabled tree.
    void update(double seconds);
    // Brings every dirty enabled subtree up to date with a zero time step; cameras run it before
    // they draw, so that code that moved nodes since the last update is drawn where it put them. The
    // other enabled nodes bring what they draw up to date (refreshDrawing).
    void refreshTransforms(SceneNode* node);

    // The 2D object under the window point: of the objects whose hit test passes, the nearest
    // (smallest world z), and among equal depths the later one in pre-order, as it is drawn on
    // top. Disabled subtrees are hidden and therefore skipped.
    SceneObject2d* pick(unsigned int x, unsigned int y) const;


private:
    std::string name;
    std::unique_ptr<SceneNode> root;
};
