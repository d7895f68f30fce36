#pragma once

#include "engine/core/Name.h"
#include "engine/core/Serializable.h"

#include <boost/bimap.hpp>
#include <boost/noncopyable.hpp>
#include <boost/optional.hpp>

#include <string>
#include <vector>

namespace Gamecore
{
struct InventoryObject;

namespace Minigames
{
namespace Spellmixing
{
class Config;

// Where an ingredient of a mortar minigame is. Saved as a signed integer.
enum class EIngredientState : int
{
    NotOnLoa = 0, // in the inventory, or taken off a slot
    OnTable = 1,  // lying on the scene's table, where a "from table" ingredient starts
    OnLoa = 2,    // laid on a loa slot
    InMortar = 3,
};

// What the automatic solution needs of the running game: the carried inventory, whose changes the HUD
// shows.
class SolveServices
{
public:
    virtual bool isCarried(const Name<InventoryObject>& item) const = 0;
    virtual void removeInventoryObject(const Name<InventoryObject>& item) = 0;

protected:
    ~SolveServices() = default;
};

// The saved progress of one mortar-and-pestle minigame: where each ingredient is, which loa slot holds
// which ingredient, the bottle, the mixed rounds, and the entered and finished flags. Its configuration is
// the minigame's singleton, which outlives it.
class ModelBase : public Serializable, private boost::noncopyable
{
public:
    typedef boost::bimap<unsigned int, unsigned int> SlotMap;

    // Runs `init`.
    explicit ModelBase(const Config& config);
    virtual ~ModelBase();

    // States, bottle, mixed rounds, entered, finished, loa slots, skip progress. A loaded save that does
    // not fit the configuration (counts, values, slot pairs) is replaced by `init`, keeping the three
    // flags.
    void serialize(SerializeArchive& archive) override;

    unsigned int countIngredientsOnLoa() const;
    unsigned int countIngredientsInMortar() const;
    bool isLoaComplete() const;
    unsigned int firstUnmixedRound() const;
    bool areAllRoundsMixed() const;
    bool isCurrentRoundInMortar() const;
    boost::optional<unsigned int> loaSlotOfIngredient(unsigned int ingredient) const;
    boost::optional<unsigned int> ingredientInLoaSlot(unsigned int slot) const;
    boost::optional<unsigned int> firstFreeLoaSlot() const;
    // A free slot drawn with the project generator; none, without a draw, when there is no ingredient
    // or no free slot.
    boost::optional<unsigned int> randomFreeLoaSlot() const;

    // Puts the ingredient (or nothing) into the slot; an ingredient that lay there before goes off the
    // loa.
    void setLoaSlot(unsigned int slot, boost::optional<unsigned int> ingredient);
    void putIntoMortar(unsigned int ingredient);
    // Clears the progress; entered, finished and skip progress stay.
    void reset();
    // `reset`, then every ingredient at its start and every round unmixed.
    void init();
    // Lays every ingredient still needed on the loa again, in freshly drawn slots.
    void resetCurrentRound();
    // The automatic solution: everything laid, mixed and poured, carried ingredients and bottle taken
    // out of the inventory, the add and mix scripts run. Does not set `finished`.
    void solve(SolveServices& services);

    const Config* config;
    std::vector<EIngredientState> ingredientStates;
    int bottleState = 0;
    SlotMap loaSlots;
    std::vector<bool> mixedRounds;
    bool entered = false;
    bool finished = false;
    float skipProgress = 0.0f;

private:
    bool fitsConfiguration() const;
    void matchCounts();
    bool isLaid(unsigned int ingredient) const;
};

namespace BanishSpirits
{
class Minigame final : public ModelBase
{
public:
    using ModelBase::ModelBase;
};
}
namespace GraveyardGrease
{
class Minigame final : public ModelBase
{
public:
    using ModelBase::ModelBase;
};
}
namespace SpiritRevealingMixture
{
class Minigame final : public ModelBase
{
public:
    using ModelBase::ModelBase;
};
}
namespace AconiteAntidote
{
class Minigame final : public ModelBase
{
public:
    using ModelBase::ModelBase;
};
}
}
}
}
