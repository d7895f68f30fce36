/*
 * Keeps one mortar minigame's progress in plain lists that follow the configuration's order.
 * ingredientStates and mixedRounds have one entry per configured ingredient and round, and
 * loaSlots pairs each ingredient on the loa with one slot numbered below the ingredient count.
 * bottleState runs 0 (not laid), 1 (on the loa) and 2 (full). init builds the start state from the
 * configuration, setLoaSlot and putIntoMortar are the moves that keep states and slot pairs in
 * step, serialize checks a loaded save against the configuration and falls back to init, and solve
 * drives the model to its end through SolveServices and the ingredients' scripts.
 */
#include "game/minigames/mixing/ModelBase.h"

#include "engine/core/SerializeBimap.h"
#include "engine/core/SerializeContainers.h"
#include "game/minigames/mixing/Config.h"
#include "game/scripting/ScriptCalls.h"
#include "platform/Random.h"

namespace Gamecore
{
namespace Minigames
{
namespace Spellmixing
{
namespace
{
// Far more draws than a free slot among 20 ever needs; after them the lowest free slot is taken, so a
// generator stuck on taken slots cannot hang the reset.
const int maxSlotDraws = 1000;
}

ModelBase::ModelBase(const Config& config)
    : config(&config)
{
    init();
}

ModelBase::~ModelBase() = default;

void ModelBase::serialize(SerializeArchive& archive)
{
    // The enum goes through an int list: on saving the list is filled from the states, and on
    // loading it is read first and turned back into states below.
    std::vector<int> states;
    for (const EIngredientState state : ingredientStates)
        states.push_back(static_cast<int>(state));
    // The order of these calls is the save format, and loading reads in the same order.
    serializePlainContainer(archive, states);
    archive % bottleState;
    serializePlainContainer(archive, mixedRounds);
    archive % entered % finished;
    archive % loaSlots;
    archive % skipProgress;
    // Saving ends here; what follows only converts and checks what was loaded.
    if (!archive.isLoading())
        return;

    ingredientStates.clear();
    bool valid = true;
    for (const int state : states)
    {
        // Once one value falls outside NotOnLoa..InMortar, valid stays false and every later state
        // is pushed as 0, and init then replaces the whole list. E.g. {2, 7, 1} gives {OnLoa,
        // NotOnLoa, NotOnLoa} and a fresh start.
        valid = valid && state >= 0 && state <= static_cast<int>(EIngredientState::InMortar);
        ingredientStates.push_back(static_cast<EIngredientState>(valid ? state : 0));
    }
    // A save from another configuration, or a damaged one, starts the minigame afresh.
    if (!valid || !fitsConfiguration())
        init();
}

bool ModelBase::fitsConfiguration() const
{
    const std::size_t count = config->ingredients.size();
    // The counts are checked first, so the indexing below stays inside the lists.
    if (ingredientStates.size() != count || mixedRounds.size() != config->rounds.size())
        return false;
    if (bottleState < 0 || bottleState > 2)
        return false;
    // Each pair must name an ingredient and a slot below the ingredient count, and that ingredient
    // must be OnLoa; an ingredient in the mortar keeps no slot.
    for (const auto& pair : loaSlots.left)
    {
        if (pair.first >= count || pair.second >= count || ingredientStates[pair.first] != EIngredientState::OnLoa)
            return false;
    }
    // The reverse check: every OnLoa ingredient needs a slot, so states and pairs match one for
    // one.
    for (unsigned int i = 0; i < count; ++i)
    {
        if (ingredientStates[i] == EIngredientState::OnLoa && !loaSlotOfIngredient(i))
            return false;
    }
    return true;
}

void ModelBase::matchCounts()
{
    // The configuration was read again with other counts (only tests do that): its indices would not
    // fit the lists.
    if (ingredientStates.size() != config->ingredients.size() || mixedRounds.size() != config->rounds.size())
        init();
}

// InMortar counts as laid too, so countIngredientsOnLoa and isLoaComplete stay true once
// ingredients move from the loa into the mortar.
bool ModelBase::isLaid(unsigned int ingredient) const
{
    return ingredientStates[ingredient] == EIngredientState::OnLoa ||
           ingredientStates[ingredient] == EIngredientState::InMortar;
}

unsigned int ModelBase::countIngredientsOnLoa() const
{
    unsigned int count = 0;
    for (unsigned int i = 0; i < ingredientStates.size(); ++i)
        count += isLaid(i) ? 1 : 0;
    return count;
}

unsigned int ModelBase::countIngredientsInMortar() const
{
    unsigned int count = 0;
    for (const EIngredientState state : ingredientStates)
        count += state == EIngredientState::InMortar ? 1 : 0;
    return count;
}

bool ModelBase::isLoaComplete() const
{
    // Needs the bottle laid or full, and every ingredient on the loa or in the mortar.
    return bottleState > 0 && countIngredientsOnLoa() == ingredientStates.size();
}

unsigned int ModelBase::firstUnmixedRound() const
{
    // E.g. {true, false, false} gives 1; all true gives the size, which areAllRoundsMixed compares
    // with.
    for (std::size_t i = 0; i < mixedRounds.size(); ++i)
    {
        if (!mixedRounds[i])
            return static_cast<unsigned int>(i);
    }
    return static_cast<unsigned int>(mixedRounds.size());
}

bool ModelBase::areAllRoundsMixed() const
{
    return firstUnmixedRound() == mixedRounds.size();
}

bool ModelBase::isCurrentRoundInMortar() const
{
    const unsigned int round = firstUnmixedRound();
    // Past the last round there is no current one. A listed ingredient index outside the states
    // also answers false, while a round with no ingredients is in the mortar at once.
    if (round >= mixedRounds.size() || round >= config->rounds.size())
        return false;
    for (const unsigned int ingredient : config->rounds[round]->ingredients)
    {
        if (ingredient >= ingredientStates.size() || ingredientStates[ingredient] != EIngredientState::InMortar)
            return false;
    }
    return true;
}

boost::optional<unsigned int> ModelBase::loaSlotOfIngredient(unsigned int ingredient) const
{
    // The left view maps ingredient to slot; the right view maps slot to ingredient.
    const auto found = loaSlots.left.find(ingredient);
    if (found == loaSlots.left.end())
        return boost::none;
    return found->second;
}

boost::optional<unsigned int> ModelBase::ingredientInLoaSlot(unsigned int slot) const
{
    const auto found = loaSlots.right.find(slot);
    if (found == loaSlots.right.end())
        return boost::none;
    return found->second;
}

boost::optional<unsigned int> ModelBase::firstFreeLoaSlot() const
{
    const unsigned int count = static_cast<unsigned int>(ingredientStates.size());
    for (unsigned int slot = 0; slot < count; ++slot)
    {
        if (!ingredientInLoaSlot(slot))
            return slot;
    }
    return boost::none;
}

boost::optional<unsigned int> ModelBase::randomFreeLoaSlot() const
{
    // The lowest free slot answers none early, which also keeps count above zero for the modulo,
    // and it is the fallback after maxSlotDraws misses.
    const boost::optional<unsigned int> lowest = firstFreeLoaSlot();
    if (!lowest)
        return boost::none;
    const unsigned int count = static_cast<unsigned int>(ingredientStates.size());
    for (int draw = 0; draw < maxSlotDraws; ++draw)
    {
        const unsigned int slot = static_cast<unsigned int>(Random::rand()) % count;
        if (!ingredientInLoaSlot(slot))
            return slot;
    }
    return lowest;
}

void ModelBase::setLoaSlot(unsigned int slot, boost::optional<unsigned int> ingredient)
{
    // The slot's occupant leaves it and becomes NotOnLoa, unless it is the same ingredient being
    // laid there again.
    if (const boost::optional<unsigned int> present = ingredientInLoaSlot(slot))
    {
        if (ingredient && *present == *ingredient)
            return;
        ingredientStates[*present] = EIngredientState::NotOnLoa;
        loaSlots.left.erase(*present);
    }
    if (ingredient)
    {
        // The ingredient leaves any slot it held, so it moves rather than holding two. A boost
        // bimap refuses an insert whose ingredient or slot is already paired, so both erasures
        // must come first.
        loaSlots.left.erase(*ingredient);
        loaSlots.insert(SlotMap::value_type(*ingredient, slot));
        ingredientStates[*ingredient] = EIngredientState::OnLoa;
    }
}

void ModelBase::putIntoMortar(unsigned int ingredient)
{
    // Its slot becomes free, because an ingredient in the mortar keeps no slot.
    loaSlots.left.erase(ingredient);
    ingredientStates[ingredient] = EIngredientState::InMortar;
}

void ModelBase::reset()
{
    // Leaves the lists empty rather than sized to the configuration; init follows it wherever the
    // lists are indexed.
    ingredientStates.clear();
    bottleState = 0;
    loaSlots.clear();
    mixedRounds.clear();
}

void ModelBase::init()
{
    reset();
    for (const Config::Ingredient& ingredient : config->ingredients)
        ingredientStates.push_back(ingredient.fromTable ? EIngredientState::OnTable : EIngredientState::NotOnLoa);
    mixedRounds.assign(config->rounds.size(), false);
}

void ModelBase::resetCurrentRound()
{
    // Brings the list sizes back to the configuration before the round indexes them below.
    matchCounts();
    const unsigned int round = firstUnmixedRound();
    const unsigned int count = static_cast<unsigned int>(ingredientStates.size());
    // Empties every slot, and each ingredient lying there becomes NotOnLoa.
    for (unsigned int slot = 0; slot < count; ++slot)
        setLoaSlot(slot, boost::none);
    if (round < config->rounds.size())
    {
        // The current round's ingredients also come back out of the mortar, while earlier mixed
        // rounds keep theirs.
        for (const unsigned int ingredient : config->rounds[round]->ingredients)
            ingredientStates[ingredient] = EIngredientState::NotOnLoa;
    }
    for (unsigned int ingredient = 0; ingredient < count; ++ingredient)
    {
        // An ingredient whose firstRoundWithIngredient is below the current round is left as it
        // is. E.g. at round 1 one first used in round 0 stays, while those first used in round 1
        // or 2 are laid again.
        if (config->firstRoundWithIngredient(ingredient) < round)
            continue;
        // Cannot miss with a valid model: there are as many slots as ingredients.
        if (const boost::optional<unsigned int> slot = randomFreeLoaSlot())
            setLoaSlot(*slot, ingredient);
    }
}

void ModelBase::solve(SolveServices& services)
{
    matchCounts();
    // Lays each ingredient not yet on the loa or in the mortar in the lowest free slot. An
    // ingredient already laid keeps its slot, and its item and add script are left alone.
    for (unsigned int i = 0; i < ingredientStates.size(); ++i)
    {
        if (isLaid(i))
            continue;
        if (const boost::optional<unsigned int> slot = firstFreeLoaSlot())
            setLoaSlot(*slot, i);
        const Config::Ingredient& ingredient = config->ingredients[i];
        if (services.isCarried(ingredient.item))
            services.removeInventoryObject(ingredient.item);
        if (ingredient.addScript)
            runScriptFile(*ingredient.addScript);
    }
    // The bottle is taken from the inventory only once; a bottle already on the loa or full is
    // left alone.
    if (bottleState < 1)
    {
        bottleState = 1;
        if (config->bottleItem && services.isCarried(*config->bottleItem))
            services.removeInventoryObject(*config->bottleItem);
    }
    // Each pass marks one round mixed, which moves firstUnmixedRound on, so the rounds are done in
    // order and the loop ends after the last one.
    for (unsigned int round = firstUnmixedRound(); round < mixedRounds.size(); round = firstUnmixedRound())
    {
        for (const unsigned int ingredient : config->rounds[round]->ingredients)
        {
            // An ingredient already in the mortar does not run its mix script a second time.
            if (ingredientStates[ingredient] == EIngredientState::InMortar)
                continue;
            putIntoMortar(ingredient);
            if (config->ingredients[ingredient].mixScript)
                runScriptFile(*config->ingredients[ingredient].mixScript);
        }
        mixedRounds[round] = true;
    }
    // The mixture ends poured into the bottle, whatever the state was before.
    bottleState = 2;
}
}
}
}
