/*
 * Plays a hidden-object scene by reading the open round's groups and parts from the Hob screen
 * state and clicking each piece at a point where a click really hits it. findHobObjects finds
 * pieces one at a time. It waits for the Seek state and picks the first clickable piece in slot
 * order. A piece that needs an inventory object first gets a bare click that shows its message,
 * then the object is taken from the strip. A find counts when the piece's group shrinks. finishHob
 * runs findHobObjects over every piece left, closes the congratulations through their OK button
 * and waits for the location to return to Normal.
 */
#include "support/story/HobMoves.h"

#include "support/story/StoryWaits.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Hob.h"
#include "game/data/Inventory.h"
#include "game/screens/dialog/DialogOpen.h"
#include "game/screens/hob/Hob.h"
#include "game/screens/hob/HobStates.h"

#include <iterator>
#include <string>
#include <utility>

namespace
{
// Prefix for every failure message.
const std::string hobName = "hidden-object scene";

Gamecore::Hob* hobRound(const GameDriver& game)
{
    const FsmStates::Hob* screen = game.state<FsmStates::Hob>();
    return screen ? screen->getHob() : nullptr;
}

// Sums the parts over all groups, so an item of several pieces counts once per piece.
unsigned hobPiecesLeft(const Gamecore::Hob& round)
{
    unsigned left = 0;
    for (const Gamecore::HobGroup& group : round.groups)
        left += static_cast<unsigned>(group.parts.size());
    return left;
}

// A window point where a click finds that piece: its middle, or else the first point of a grid over its
// picture where no other piece or decoration lies in front.
bool hobPointOf(const Gamecore::Hob& round, unsigned slot, unsigned index, std::pair<int, int>& point)
{
    // parts is walked with an iterator, so index is reached by advancing; callers pass an index
    // inside the list.
    auto it = round.groups[slot].parts.begin();
    std::advance(it, index);
    const SceneObject2d* object = it->sceneObject;
    if (!object)
        return false;
    // A point qualifies only if the round's own findPart names this very slot and index there.
    const auto finds = [&round, slot, index](int x, int y) {
        const boost::optional<Gamecore::Hob::PartLocation> found =
            round.findPart(static_cast<float>(x), static_cast<float>(y));
        return found && found->slot == slot && found->index == index;
    };
    point = GameDriver::centreOf(*object);
    if (finds(point.first, point.second))
        return true;
    const std::pair<int, int> middle = point;
    // The picture's on-screen size is its size times its scale.
    const int width = static_cast<int>(object->getWidth() * object->getScale());
    const int height = static_cast<int>(object->getHeight() * object->getScale());
    // Tries the 7 by 7 inner points of an 8 by 8 grid, row by row. For example, width 80 around
    // middle x 400 gives x from 370 to 430 in steps of 10.
    for (int row = 1; row < 8; ++row)
        for (int column = 1; column < 8; ++column)
        {
            point = {middle.first - width / 2 + width * column / 8, middle.second - height / 2 + height * row / 8};
            if (finds(point.first, point.second))
                return true;
        }
    // A piece with no hittable point is skipped by the caller.
    return false;
}

// The round on show taking input in its search; null when it does not come.
Gamecore::Hob* hobSeeking(GameDriver& game, unsigned frames)
{
    // The result of runUntil is not used; the state is checked afterwards instead.
    game.runUntil<FsmStates::HobStates::Seek>(frames);
    return game.state<FsmStates::HobStates::Seek>() ? hobRound(game) : nullptr;
}

testing::AssertionResult hobFindOne(GameDriver& game, Gamecore::Hob& round)
{
    // Slots are scanned in order, and the first clickable piece wins.
    for (unsigned slot = 0; slot < Gamecore::Hob::slotCount; ++slot)
    {
        Gamecore::HobGroup& group = round.groups[slot];
        unsigned index = 0;
        for (auto part = group.parts.begin(); part != group.parts.end(); ++part, ++index)
        {
            std::pair<int, int> point;
            if (!hobPointOf(round, slot, index, point))
                continue;
            const std::string what = "finding " + group.name;
            // The group's size before the click; a drop in it is the sign the piece was found.
            const std::size_t before = group.parts.size();
            if (part->inventoryUse)
            {
                const Name<Gamecore::InventoryObject> object = part->inventoryUse->object;
                // An object that is not carried fails here, before any click is made.
                if (!gameData || !gameData->inventory || !gameData->inventory->isCarried(object))
                    return testing::AssertionFailure() << what << ": " << object.str() << " is not carried";
                // The bare click that shows the message is made only while messageShown is false,
                // so a message seen in an earlier run is not asked for again.
                if (!part->inventoryUse->messageShown)
                {
                    game.click(point.first, point.second);
                    game.step(2);
                    if (!hobSeeking(game, 60))
                        return testing::AssertionFailure()
                               << what << ": the search did not come back after its message";
                }
                // Waits for inventory flights to settle before the strip is used.
                const testing::AssertionResult settled = StoryMoves::waitForInventoryFlights(game, what);
                if (!settled)
                    return settled;
                if (!game.takeFromInventory(object))
                    return testing::AssertionFailure()
                           << what << ": the strip does not show " << object.str()
                           << " (over the scene it shows its first slot alone: the newest object)";
                game.step(2);
                // Apply shows the object is now held.
                if (!game.state<FsmStates::HobStates::Apply>())
                    return testing::AssertionFailure() << what << ": " << object.str() << " was not taken";
            }
            // With an object held, this click applies it to the piece.
            game.click(point.first, point.second);
            // Steps for up to 240 frames, stopping as soon as the group shrinks or another round
            // replaces this one.
            for (int frame = 0; frame < 240 && hobRound(game) == &round && group.parts.size() == before; ++frame)
                game.step();
            // A round that changed under the click also counts as a failure.
            if (hobRound(game) != &round || group.parts.size() == before)
                return testing::AssertionFailure() << what << ": the piece stays in the scene";
            // Exactly one piece is found per call.
            return testing::AssertionSuccess();
        }
    }
    return testing::AssertionFailure() << "no piece left can be clicked";
}
}

testing::AssertionResult StoryMoves::findHobObjects(GameDriver& game, unsigned count)
{
    if (!game.runUntil<FsmStates::Hob>(120))
        return testing::AssertionFailure() << hobName << ": the scene did not open";
    for (unsigned found = 0; found < count; ++found)
    {
        // Seek is awaited again before each find, since the previous find may leave the search in
        // another state for some frames.
        Gamecore::Hob* round = hobSeeking(game, 240);
        if (!round)
            return testing::AssertionFailure()
                   << hobName << ": the search does not take input (" << found << " of " << count << " pieces found)";
        if (hobPiecesLeft(*round) == 0)
            return testing::AssertionFailure() << hobName << ": no piece left after " << found << " of " << count;
        const testing::AssertionResult done = hobFindOne(game, *round);
        if (!done)
            return testing::AssertionFailure() << hobName << " \"" << round->name.str() << "\": " << done.message();
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult StoryMoves::finishHob(GameDriver& game)
{
    if (!game.runUntil<FsmStates::Hob>(120))
        return testing::AssertionFailure() << hobName << ": the scene did not open";
    Gamecore::Hob* round = hobSeeking(game, 240);
    if (!round)
        return testing::AssertionFailure() << hobName << ": the search does not take input";
    // The count is the number of pieces still left in the round.
    const testing::AssertionResult found = findHobObjects(game, hobPiecesLeft(*round));
    if (!found)
        return found;
    if (!game.runUntil<FsmStates::DialogStates::Open>(120))
        return testing::AssertionFailure() << hobName << ": the congratulations did not open";
    // The dialog takes its button once it has been laid out.
    game.step(2);
    const FsmStates::DialogStates::Open* dialog = game.state<FsmStates::DialogStates::Open>();
    if (!dialog)
        return testing::AssertionFailure() << hobName << ": the congratulations closed by themselves";
    // Any std::exception from clicking the button becomes a failure instead of ending the test.
    try
    {
        game.clickOn(dialog->getGui(), "button_ok");
    }
    catch (const std::exception& error)
    {
        return testing::AssertionFailure() << hobName << ": closing the congratulations: " << error.what();
    }
    // Up to 1200 frames for the scene to close and the location to take input.
    return waitForNormal(game, hobName + ": back in the location", 1200);
}
