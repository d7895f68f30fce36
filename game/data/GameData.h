#pragma once

#include "engine/core/Serializable.h"
#include "game/data/LastVisitedLocation.h"
#include "game/data/ObjectPath.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/optional.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ProfileStore;
class RenderWnd;
class ResourcePackage;

namespace Gamecore
{
class HintBottle;
class HintRegistry;
class HobRegistry;
class Inventory;
class Object;
class PlantBook;
class SpellBook;
class Zone;

namespace Minigames
{
namespace Spellmixing
{
namespace BanishSpirits { class Minigame; }
namespace GraveyardGrease { class Minigame; }
namespace SpiritRevealingMixture { class Minigame; }
namespace AconiteAntidote { class Minigame; }
namespace VoodooDoll { class Minigame; }
}
namespace Puzzles
{
namespace WindowCleaning { class Minigame; }
namespace HexBones { class Minigame; }
namespace OuijiBoard { class Minigame; }
namespace Piano { class Minigame; }
namespace DoveCote { class Minigame; }
namespace Rats { class Minigame; }
namespace CellarDoors { class Minigame; }
namespace SortApothecaryItems { class Minigame; }
namespace SpiritLock { class Minigame; }
namespace BlockedWell { class Minigame; }
namespace Sail { class Minigame; }
namespace Leeches { class Minigame; }
namespace CemeteryGate { class Minigame; }
namespace VoodooCircle { class Minigame; }
namespace SkullsObey { class Minigame; }
namespace RevealSpirits { class Minigame; }
}
}
}

// Everything a running game knows that is not a screen: the game definition "mirewick.game", the zones
// with their locations and objects, inventory, hints, books, the minigame records and the hidden-object
// rounds. One instance exists while a game runs, behind `gameData`; its progress is the profile's
// "mirewick" archive.
//
// A game data object is savable only once its definition was read completely and, when a game is
// continued, its progress was loaded completely: a failed build never writes over the player's progress.
class GameData final : public Serializable
{
public:
    // The members, each reading its files; the zones come with the definition. Throws what a member's
    // constructor throws (a TiXmlExt::Exception for a data file without a required item).
    explicit GameData(RenderWnd& window);
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // Deletes the running game data, builds a new one on the game's window (or the given one) and makes
    // it `gameData` before it reads the definition, so the objects' first scripts may reach it. Throws
    // the definition's TiXmlExt::Exception, with the new object installed and not savable; when a
    // member's constructor throws, `gameData` is null.
    static void rebuild();
    static void rebuild(RenderWnd& window);

    // Reads "/mirewick.game", then initZones. A missing file, root or required element or attribute, or
    // a value that does not convert throws its TiXmlExt::Exception; a "dir" or "zone" entry without its
    // attributes is skipped.
    void loadDefinition();
    // Opens the start zone (none when it names no zone), then puts every zone's scripts into their
    // initial states, in ascending key order.
    void initZones();

    Gamecore::Zone* findZone(std::uint32_t zoneKey) const;
    // Null as soon as the zone, location or object is missing.
    Gamecore::Object* findObject(const ObjectPath& path) const;
    boost::intrusive_ptr<ResourcePackage> getResourcePackage() const;
    // Seconds a dialog of that name stays before any click closes it.
    double getMinTimeToCloseDialog(const std::string& dialogName) const;

    // The progress in its fixed order of 33 entries; loading applies onto this freshly built object.
    void serialize(SerializeArchive& archive) override;

    // Writes "mirewick" (9226) and "mirewick_used" (1) into the current profile and saves the store.
    // Nothing at all when the game is finished or the object is not savable.
    void saveProgress(ProfileStore& store);
    // Loads the current profile's "mirewick" archive, whatever its version; none changes nothing. An
    // archive that fails to load throws its TiXmlExt::Exception and leaves the object not savable.
    void loadProgress(ProfileStore& store);
    bool isSavable() const { return definitionLoaded && !progressFailed; }
    // The last loadProgress met an archive it could not read.
    bool progressLoadFailed() const { return progressFailed; }

    // The current profile holds progress this game can continue ("mirewick" of version 9226).
    static bool hasSavedProgress(ProfileStore& store);
    // The current profile has been played: it holds "mirewick_used", of any version.
    static bool isProfileUsed(ProfileStore& store);

    static constexpr unsigned int progressVersion = 9226;
    static constexpr float initialSkipPuzzleRate = 0.0083f;

    std::vector<std::string> commonResourceDirs;
    boost::intrusive_ptr<ResourcePackage> commonPackage;
    std::string introCutscene;
    std::string startScript;
    std::string hintScriptPath;
    std::uint32_t startZoneKey = 0;
    bool tutorialsEnabled = false;
    std::set<std::uint32_t> shownTutorialBubbles;
    std::map<std::uint32_t, std::unique_ptr<Gamecore::Zone>> zones;
    std::unique_ptr<Gamecore::Inventory> inventory;
    std::unique_ptr<Gamecore::HintBottle> hintBottle;
    std::unique_ptr<Gamecore::HintRegistry> hintRegistry;
    std::unique_ptr<Gamecore::SpellBook> spellBook;
    std::unique_ptr<Gamecore::PlantBook> plantBook;
    std::unique_ptr<Gamecore::Minigames::Spellmixing::BanishSpirits::Minigame> banishSpirits;
    std::unique_ptr<Gamecore::Minigames::Spellmixing::GraveyardGrease::Minigame> graveyardGrease;
    std::unique_ptr<Gamecore::Minigames::Spellmixing::SpiritRevealingMixture::Minigame> spiritRevealingMixture;
    std::unique_ptr<Gamecore::Minigames::Spellmixing::AconiteAntidote::Minigame> aconiteAntidote;
    std::unique_ptr<Gamecore::Minigames::Spellmixing::VoodooDoll::Minigame> voodooDoll;
    std::unique_ptr<Gamecore::Minigames::Puzzles::WindowCleaning::Minigame> windowCleaning;
    std::unique_ptr<Gamecore::Minigames::Puzzles::HexBones::Minigame> hexBones;
    std::unique_ptr<Gamecore::Minigames::Puzzles::OuijiBoard::Minigame> ouijiBoard;
    std::unique_ptr<Gamecore::Minigames::Puzzles::Piano::Minigame> piano;
    std::unique_ptr<Gamecore::Minigames::Puzzles::DoveCote::Minigame> doveCote;
    std::unique_ptr<Gamecore::Minigames::Puzzles::Rats::Minigame> rats;
    std::unique_ptr<Gamecore::Minigames::Puzzles::CellarDoors::Minigame> cellarDoors;
    std::unique_ptr<Gamecore::Minigames::Puzzles::SortApothecaryItems::Minigame> sortApothecaryItems;
    std::unique_ptr<Gamecore::Minigames::Puzzles::SpiritLock::Minigame> spiritLock;
    std::unique_ptr<Gamecore::Minigames::Puzzles::BlockedWell::Minigame> blockedWell;
    std::unique_ptr<Gamecore::Minigames::Puzzles::Sail::Minigame> sail;
    std::unique_ptr<Gamecore::Minigames::Puzzles::Leeches::Minigame> leeches;
    std::unique_ptr<Gamecore::Minigames::Puzzles::CemeteryGate::Minigame> cemeteryGate;
    std::unique_ptr<Gamecore::Minigames::Puzzles::VoodooCircle::Minigame> voodooCircle;
    std::unique_ptr<Gamecore::Minigames::Puzzles::SkullsObey::Minigame> skullsObey;
    std::unique_ptr<Gamecore::Minigames::Puzzles::RevealSpirits::Minigame> revealSpirits;
    std::unique_ptr<Gamecore::HobRegistry> hobRegistry;
    // Fraction of the skip meter filled per second.
    float skipPuzzleRate = initialSkipPuzzleRate;
    // Seconds a press must last before it drags.
    double dragStartDelay = 0.1;
    double defaultDialogCloseDelay = 0.0;
    std::map<std::string, double> dialogCloseDelays;
    boost::optional<Gamecore::Mirewick::LastVisitedLocation> lastVisitedLocation;
    std::uint32_t chapter = 1;
    bool inventoryPinned = false;
    // Set once the game has ended: nothing is saved any more.
    bool gameFinished = false;

private:
    bool definitionLoaded = false;
    bool progressFailed = false;
};

// The running game's data; null while no game runs.
extern GameData* gameData;
