#pragma once

#include "engine/core/Serializable.h"

#include <boost/noncopyable.hpp>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace RevealSpirits
{
// The reveal-spirits mode of the graveyard: only whether it has been finished.
class Minigame final : public Serializable, private boost::noncopyable
{
public:
    void serialize(SerializeArchive& archive) override;

    bool finished = false;
};
}
}
}
}
