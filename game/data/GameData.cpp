/*
 * Builds, owns and persists the running game's data. The constructor creates each member;
 * loadDefinition then reads "/mirewick.game" for the resource folders, the zones, the start, the
 * hint scripts, the skip timer, the drag delay and the dialog close delays, and calls initZones.
 * The global `gameData` points at the single running instance; rebuild replaces it, the script
 * targets are installed only once that instance's definition is read, and its destructor removes
 * them again. serialize reads and writes progress in one fixed order, and saveProgress refuses to
 * write unless both definitionLoaded and progressFailed allow it.
 */
#include "game/data/GameData.h"

#include "engine/core/FileRead.h"
#include "engine/core/NameHash.h"
#include "engine/core/PathUtil.h"
#include "engine/core/ProfileStore.h"
#include "engine/core/SerializeArchiveXmlLoading.h"
#include "engine/core/SerializeArchiveXmlSaving.h"
#include "engine/core/SerializeContainers.h"
#include "engine/core/TiXmlExt.h"
#include "engine/resources/ResourcePackage.h"
#include "game/data/HintBottle.h"
#include "game/data/HintRegistry.h"
#include "game/data/HobRegistry.h"
#include "game/data/Inventory.h"
#include "game/data/KeyedCollection.h"
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/data/PlantBook.h"
#include "game/data/SpellBook.h"
#include "game/data/Zone.h"
#include "game/fsm/Fsm.h"
#include "game/minigames/MinigameRecords.h"
#include "game/minigames/mixing/Config.h"
#include "game/minigames/RevealSpirits.h"
#include "game/scripting/ScriptTargets.h"

#include <tinyxml.h>

// The instance rebuild creates, and the one it deletes next time.
GameData* gameData = nullptr;

namespace
{
// What the script functions reach of the running game: its zones, locations and objects. Installed
// once the definition's files are read, so the state texts that run while they are read find nothing.
class GameDataScriptTargets final : public ScriptTargets
{
public:
    // Finds nothing while no game data is installed, so scripts run at that time reach no zone.
    Gamecore::Zone* findZone(std::uint32_t zone) override { return gameData ? gameData->findZone(zone) : nullptr; }
    Gamecore::Location* findLocation(std::uint32_t zone, std::uint32_t location) override
    {
        const Gamecore::Zone* found = findZone(zone);
        return found ? found->findLocation(location) : nullptr;
    }
    Gamecore::Object* findObject(const ObjectPath& path) override
    {
        return gameData ? gameData->findObject(path) : nullptr;
    }
};

// Only this instance's address is ever installed, which lets the destructor tell whether its own
// targets are current.
GameDataScriptTargets scriptTargetsOfGameData;
}

namespace
{
// Relative paths named in the definition are resolved against this path.
const char* const definitionPath = "/mirewick.game";
namespace Mixing = Gamecore::Minigames::Spellmixing;
}

// Each spell-mixing record is built on its configuration's shared instance. If any member's
// constructor throws, the members already built are released by their unique_ptrs.
GameData::GameData(RenderWnd& window)
    : commonPackage(new ResourcePackage())
    , inventory(new Gamecore::Inventory())
    , hintBottle(new Gamecore::HintBottle())
    , hintRegistry(new Gamecore::HintRegistry())
    , spellBook(new Gamecore::SpellBook(window))
    , plantBook(new Gamecore::PlantBook(window))
    , banishSpirits(new Mixing::BanishSpirits::Minigame(Mixing::BanishSpirits::Config::instance()))
    , graveyardGrease(new Mixing::GraveyardGrease::Minigame(Mixing::GraveyardGrease::Config::instance()))
    , spiritRevealingMixture(new Mixing::SpiritRevealingMixture::Minigame(Mixing::SpiritRevealingMixture::Config::instance()))
    , aconiteAntidote(new Mixing::AconiteAntidote::Minigame(Mixing::AconiteAntidote::Config::instance()))
    , voodooDoll(new Gamecore::Minigames::Spellmixing::VoodooDoll::Minigame())
    , windowCleaning(new Gamecore::Minigames::Puzzles::WindowCleaning::Minigame())
    , hexBones(new Gamecore::Minigames::Puzzles::HexBones::Minigame())
    , ouijiBoard(new Gamecore::Minigames::Puzzles::OuijiBoard::Minigame())
    , piano(new Gamecore::Minigames::Puzzles::Piano::Minigame())
    , doveCote(new Gamecore::Minigames::Puzzles::DoveCote::Minigame())
    , rats(new Gamecore::Minigames::Puzzles::Rats::Minigame())
    , cellarDoors(new Gamecore::Minigames::Puzzles::CellarDoors::Minigame())
    , sortApothecaryItems(new Gamecore::Minigames::Puzzles::SortApothecaryItems::Minigame())
    , spiritLock(new Gamecore::Minigames::Puzzles::SpiritLock::Minigame())
    , blockedWell(new Gamecore::Minigames::Puzzles::BlockedWell::Minigame())
    , sail(new Gamecore::Minigames::Puzzles::Sail::Minigame())
    , leeches(new Gamecore::Minigames::Puzzles::Leeches::Minigame())
    , cemeteryGate(new Gamecore::Minigames::Puzzles::CemeteryGate::Minigame())
    , voodooCircle(new Gamecore::Minigames::Puzzles::VoodooCircle::Minigame())
    , skullsObey(new Gamecore::Minigames::Puzzles::SkullsObey::Minigame())
    , revealSpirits(new Gamecore::Minigames::Puzzles::RevealSpirits::Minigame())
    , hobRegistry(new Gamecore::HobRegistry(window))
{
}

// Members are reset in this explicit order, not the reverse of their declaration: the zones first,
// the common package last.
GameData::~GameData()
{
    // Zones are destroyed one by one while the map still holds them. During a zone's destruction,
    // the zones before it already read as null through findZone.
    for (auto& zone : zones)
        zone.second.reset();
    zones.clear();
    inventory.reset();
    hintBottle.reset();
    hintRegistry.reset();
    spellBook.reset();
    plantBook.reset();
    banishSpirits.reset();
    graveyardGrease.reset();
    spiritRevealingMixture.reset();
    aconiteAntidote.reset();
    voodooDoll.reset();
    windowCleaning.reset();
    hexBones.reset();
    ouijiBoard.reset();
    piano.reset();
    doveCote.reset();
    rats.reset();
    cellarDoors.reset();
    sortApothecaryItems.reset();
    spiritLock.reset();
    blockedWell.reset();
    sail.reset();
    leeches.reset();
    cemeteryGate.reset();
    voodooCircle.reset();
    skullsObey.reset();
    revealSpirits.reset();
    hobRegistry.reset();
    commonResourceDirs.clear();
    dialogCloseDelays.clear();
    commonPackage.reset();
    // Only the running instance clears the global. The script targets are removed only if this
    // object's targets are the ones installed.
    if (gameData == this)
    {
        gameData = nullptr;
        if (scriptTargets() == &scriptTargetsOfGameData)
            installScriptTargets(nullptr);
    }
}

void GameData::rebuild()
{
    rebuild(*fsm->window);
}

void GameData::rebuild(RenderWnd& window)
{
    // The old game is deleted and the global nulled before the new one is built, so a constructor
    // that throws leaves `gameData` null.
    delete gameData;
    gameData = nullptr;
    gameData = new GameData(window);
    // The definition is read after the new object is installed, so the `gameData == this` test in
    // loadDefinition holds.
    gameData->loadDefinition();
}

void GameData::loadDefinition()
{
    // Cleared first so that any exception below leaves the object not savable.
    definitionLoaded = false;
    TiXmlDocument document;
    const std::unique_ptr<char[]> text = readFileText(definitionPath);
    if (!text)
        throw TiXmlExt::ElementException(definitionPath, "mirewick");
    // A parse error keeps whatever was read before it.
    TiXmlExt::parse(document, text.get(), TIXML_ENCODING_UTF8);
    const TiXmlElement* root = document.FirstChildElement("mirewick");
    if (!root)
        throw TiXmlExt::ElementException(definitionPath, "mirewick");

    if (const TiXmlElement* dirs = root->FirstChildElement("common_resource_dirs"))
    {
        for (const TiXmlElement* dir = dirs->FirstChildElement("dir"); dir; dir = TiXmlExt::nextSiblingElement(dir))
        {
            try
            {
                commonResourceDirs.push_back(
                    resolveRelativePath(definitionPath, TiXmlExt::attribute<std::string>(dir, "src")));
            }
            catch (const TiXmlExt::Exception&)
            {
                continue; // an entry without its folder is left out
            }
        }
        // The package is emptied and refilled from the whole folder list, in list order.
        commonPackage->clear();
        for (const std::string& dir : commonResourceDirs)
            commonPackage->addFolder(dir, true);
    }

    if (const TiXmlElement* zoneList = root->FirstChildElement("zones"))
    {
        for (const TiXmlElement* entry = zoneList->FirstChildElement("zone"); entry;
             entry = TiXmlExt::nextSiblingElement(entry))
        {
            std::string name;
            std::string path;
            try
            {
                name = TiXmlExt::attribute<std::string>(entry, "name");
                path = resolveRelativePath(definitionPath, TiXmlExt::attribute<std::string>(entry, "src") + ".zone");
            }
            catch (const TiXmlExt::Exception&)
            {
                continue; // an entry without its name or file is left out
            }
            // The loaded zone is stored under its own key. A later entry with an equal key
            // replaces and destroys the earlier zone.
            std::unique_ptr<Gamecore::Zone> zone = Gamecore::Zone::load(name, path);
            const std::uint32_t key = zone->key;
            zones[key] = std::move(zone);
        }
    }

    // Optional. Without "intro" the cutscene keeps its previous value.
    if (const TiXmlElement* intro = root->FirstChildElement("intro"))
        introCutscene = TiXmlExt::attribute<std::string>(intro, "cutscene");

    // Required: a missing "start" element or attribute throws here, after the zones are already
    // stored.
    const TiXmlElement* start = TiXmlExt::childElement(root, "start");
    startZoneKey = nameHashString(TiXmlExt::attribute<std::string>(start, "zone"));
    startScript = resolveRelativePath(definitionPath, TiXmlExt::attribute<std::string>(start, "script"));

    hintScriptPath = resolveRelativePath(
        definitionPath, TiXmlExt::attribute<std::string>(TiXmlExt::childElement(root, "hint_scripts"), "location"));

    const unsigned int skipSeconds =
        TiXmlExt::attribute<unsigned int>(TiXmlExt::childElement(root, "skip_puzzle"), "timerSeconds");
    // A meter that needs no time to fill has no rate: the initial one stays.
    if (skipSeconds > 0)
        skipPuzzleRate = static_cast<float>(1.0 / skipSeconds);

    // Milliseconds to seconds: 250 becomes 0.25.
    dragStartDelay =
        TiXmlExt::attribute<unsigned int>(TiXmlExt::childElement(root, "drag_and_drop"), "start_drag_time_ms") * 0.001;

    const TiXmlElement* closing =
        TiXmlExt::childElement(TiXmlExt::childElement(root, "dialogs"), "min_time_to_close_by_any_click");
    defaultDialogCloseDelay = TiXmlExt::attribute<unsigned int>(closing, "default_ms") * 0.001;
    // Every child element, whatever its name, maps that name to its "ms" value. A child without
    // "ms" throws, leaving the entries read so far in place.
    for (const TiXmlElement* dialog = closing->FirstChildElement(); dialog; dialog = dialog->NextSiblingElement())
        dialogCloseDelays[dialog->ValueStr()] = TiXmlExt::attribute<unsigned int>(dialog, "ms") * 0.001;

    // An instance not installed as `gameData` never takes over the script functions.
    if (gameData == this)
        installScriptTargets(&scriptTargetsOfGameData);
    initZones();
    // Set last, so an exception anywhere above, including in initZones, keeps the object not
    // savable.
    definitionLoaded = true;
}

void GameData::initZones()
{
    // When no zone has the start key, no zone is opened.
    if (Gamecore::Zone* start = findZone(startZoneKey))
        start->accessible = true;
    for (auto& zone : zones)
        zone.second->initObjectScripts();
}

Gamecore::Zone* GameData::findZone(std::uint32_t zoneKey) const
{
    auto found = zones.find(zoneKey);
    return found != zones.end() ? found->second.get() : nullptr;
}

Gamecore::Object* GameData::findObject(const ObjectPath& path) const
{
    const Gamecore::Zone* zone = findZone(path.zone);
    if (!zone)
        return nullptr;
    const Gamecore::Location* location = zone->findLocation(path.location);
    return location ? location->findObject(path.object) : nullptr;
}

boost::intrusive_ptr<ResourcePackage> GameData::getResourcePackage() const
{
    return commonPackage;
}

double GameData::getMinTimeToCloseDialog(const std::string& dialogName) const
{
    auto found = dialogCloseDelays.find(dialogName);
    // Dialogs without their own entry get the default delay.
    return found != dialogCloseDelays.end() ? found->second : defaultDialogCloseDelay;
}

void GameData::serialize(SerializeArchive& archive)
{
    // Loading reads in this same order, so reordering or inserting entries changes how existing
    // archives are read.
    archive % tutorialsEnabled;
    serializeSetContainer(archive, shownTutorialBubbles);
    Gamecore::serializeKeyedCollection(archive, zones,
        [](std::unique_ptr<Gamecore::Zone>& zone) -> Serializable& { return *zone; });
    archive % *inventory % *hintBottle % *hintRegistry % *spellBook % *plantBook % *hobRegistry;
    archive % *banishSpirits % *graveyardGrease % *spiritRevealingMixture % *aconiteAntidote % *voodooDoll;
    archive % *windowCleaning % *hexBones % *ouijiBoard % *piano % *doveCote % *rats % *cellarDoors;
    archive % *sortApothecaryItems % *spiritLock % *blockedWell % *sail % *leeches % *cemeteryGate;
    archive % *voodooCircle % *skullsObey % *revealSpirits;
    archive % lastVisitedLocation;
    // The value goes through an unsigned int for the archive. When saving it writes the current
    // chapter; when loading the value read replaces it.
    unsigned int storedChapter = chapter;
    archive % storedChapter;
    chapter = storedChapter;
    archive % inventoryPinned;
}

void GameData::saveProgress(ProfileStore& store)
{
    if (gameFinished || !isSavable())
        return;
    // The archive is created with progressVersion as its version.
    boost::intrusive_ptr<SerializeArchiveXmlSaving> progress = store.createArchiveForSaving("mirewick", progressVersion);
    if (!progress)
        return; // no current profile to save into
    serialize(*progress);
    // The result is not used: creating this archive only marks the profile as played.
    store.createArchiveForSaving("mirewick_used", 1);
    store.save();
}

void GameData::loadProgress(ProfileStore& store)
{
    const boost::intrusive_ptr<SerializeArchiveXmlLoading> progress = store.openArchiveForLoading("mirewick");
    if (!progress)
        return;
    // Set around serialize, so an exception thrown while loading leaves it true and isSavable
    // false.
    progressFailed = true;
    serialize(*progress);
    progressFailed = false;
}

bool GameData::hasSavedProgress(ProfileStore& store)
{
    // Passing the version makes only an archive of progressVersion count.
    return store.openArchiveForLoading("mirewick", progressVersion) != nullptr;
}

bool GameData::isProfileUsed(ProfileStore& store)
{
    // No version is given, so an archive of any version counts.
    return store.findArchive("mirewick_used") != nullptr;
}
