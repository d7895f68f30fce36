#pragma once

#include "engine/core/Serializable.h"
#include "game/minigames/MinigameRecord.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Gamecore
{
namespace Minigames
{
namespace Puzzles
{
namespace Rats
{
extern const char* const configPath;
extern const char* const configRoot;

// What the rats scene has objects for: mirrors, positions of one mirror, rats and beams.
const std::uint32_t maxMirrors = 10;
const std::uint32_t maxMirrorStates = 5;
const std::uint32_t maxRats = 10;
const std::uint32_t maxBeams = 100;

// Where a beam starts or ends.
enum EndpointKind : std::uint32_t
{
    windowKind = 0,
    wallKind = 1,
    mirrorKind = 2,
    ratKind = 3
};

struct Endpoint
{
    std::uint32_t kind = windowKind;
    std::uint32_t index = 0;

    bool operator==(const Endpoint& other) const { return kind == other.kind && index == other.index; }
    bool operator<(const Endpoint& other) const
    {
        return kind != other.kind ? kind < other.kind : index < other.index;
    }
};

// "window", "wall", "mirror_<n>" or "rat_<n>" (n as the C library's atoi reads it); none for any other
// name.
boost::optional<Endpoint> parseEndpoint(const std::string& name);

// Light that arrives from `from` leaves towards `to`.
struct Route
{
    Endpoint from;
    Endpoint to;
};

// One position of a mirror: its routes, and beside each the global index of the beam that leaves
// along it.
struct MirrorState
{
    std::vector<Route> routes;
    std::vector<std::uint32_t> beams;
};

// The position of the first route that leaves from the endpoint; none when no route does.
boost::optional<std::size_t> findRoute(const std::vector<Route>& routes, std::uint32_t fromKind,
                                       std::uint32_t fromIndex);

// A mirror of the cellar: its positions from the configuration, where it stands and which way the
// next click turns it.
class Mirror : public Serializable
{
public:
    // currentState, turningForward.
    void serialize(SerializeArchive& archive) override;

    // One click: a step towards the next (forward) or previous position, turning round at either end;
    // a step that would leave the positions turns round first. False, with nothing changed, for a
    // mirror of one position.
    bool turn();

    std::vector<MirrorState> states;
    std::uint32_t currentState = 0;
    bool turningForward = true;
};

// The rats minigame between its visits: which rats have fled and where the mirrors stand, with the
// beam network of its configuration. Its states trace the light over it.
class Minigame : public MinigameRecord
{
public:
    // Reads the configuration at configPath.
    Minigame();
    // Reads the configuration at that path (tests read files of their own).
    explicit Minigame(const std::string& path);

    // Empties the configured values and reads them from the file; `loaded` tells whether it succeeded.
    // A configuration beyond what the scene has objects for is refused. Never throws.
    void readConfiguration(const std::string& path = configPath);

    // entered, solved, skipProgress, ratGone, then each mirror (position and direction). A loaded
    // progress that does not fit the configuration resets the play: no rat gone, every mirror as
    // configured.
    void serialize(SerializeArchive& archive) override;

    // No rat gone and every mirror at its configured position and direction.
    void resetPlay();
    std::uint32_t countGone() const;
    std::uint32_t configuredRats() const { return ratCount; }

    std::vector<bool> ratGone;
    std::uint32_t beamCount = 0;
    std::uint32_t windowBeam = 0;
    boost::optional<Endpoint> windowTarget;
    std::vector<Mirror> mirrors;

private:
    bool progressFits() const;

    // The rats and the mirrors' positions as configured, for resetPlay.
    std::uint32_t ratCount = 0;
    std::vector<std::uint32_t> initialStates;
};
}
}
}
}
