#pragma once

#include "engine/core/Serializable.h"

#include <boost/noncopyable.hpp>

namespace Gamecore
{
namespace Minigames
{
// What every minigame keeps between its visits: entered, solved and the skip meter's level while it is
// not shown. A minigame whose full record is not built yet keeps exactly this; its own record adds its
// progress and configuration behind these fields.
class MinigameRecord : public Serializable, private boost::noncopyable
{
public:
    MinigameRecord() = default;
    virtual ~MinigameRecord() = default;

    // Entered, solved, skip progress.
    void serialize(SerializeArchive& archive) override;

    // The configuration file was read without error; a record that reads no file leaves it false. Not
    // saved.
    bool loaded = false;
    bool entered = false;
    bool solved = false;
    float skipProgress = 0.0f;
};
}
}
