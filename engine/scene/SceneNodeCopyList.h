#pragma once

#include <utility>
#include <vector>

class SceneNode;

// The (source node, copy) pairs of a subtree copy, in pre-order, so that copies and their components
// can point at the copies of the nodes their sources pointed at.
typedef std::vector<std::pair<SceneNode*, SceneNode*>> SceneNodeCopyList;
