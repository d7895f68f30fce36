#include "engine/particles/blox/Block.h"

namespace Blox
{
Block::~Block()
{
    // Inputs go first, explicitly, because default member destruction would tear down the
    // later-declared outputs before the inputs.
    inputs.clear();
    outputs.clear();
}
}
