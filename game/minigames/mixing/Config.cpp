/*
 * Reads a spell-mixing minigame's XML configuration: ingredients, bottle, scene-object bindings,
 * rounds of ingredients and gestures, reset rules and the mortar's geometry. load clears every
 * field and then read parses the file, binding each scene-object id to a name in a one-to-one map
 * that lookups search from either side. Any exception leaves loaded false and keeps whatever was
 * read up to that point. loadResetActions parses the file again on each call to build the reset
 * actions. Four subclasses fix the file path, and each keeps one instance that is built on first
 * use.
 */
#include "game/minigames/mixing/Config.h"

#include "engine/core/FileRead.h"
#include "engine/core/PathUtil.h"
#include "engine/core/TiXmlExt.h"
#include "engine/scene/SceneNode.h"
#include "game/data/Inventory.h"
#include "game/minigames/MinigameConfig.h"
#include "game/minigames/mixing/ResetActions.h"
#include "game/minigames/mixing/SceneObjectIds.h"
#include "game/screens/cutscene/CutsceneAction.h"
#include "game/screens/cutscene/LoadCutsceneAction.h"

#include <tinyxml.h>

#include <cctype>
#include <cstdlib>
#include <exception>

namespace Gamecore
{
namespace Minigames
{
namespace Spellmixing
{
namespace
{
const char* const rootTag = "spellmixing";

// The file's root element "spellmixing" in a freshly parsed document; throws when there is none.
const TiXmlElement* parseFile(const std::string& path, TiXmlDocument& document)
{
    // A file that cannot be read is reported the same way as a missing root element for that path.
    const std::unique_ptr<char[]> text = readFileText(path);
    if (!text)
        throw TiXmlExt::ElementException(path, rootTag);
    if (!TiXmlExt::parse(document, text.get(), TIXML_ENCODING_UTF8))
        throw TiXmlExt::Exception();
    const TiXmlElement* root = document.RootElement();
    if (!root || root->ValueStr() != rootTag)
        throw TiXmlExt::ElementException(path, rootTag);
    return root;
}

// The largest distance from the origin, in pixels, that a position of the mortar's geometry may have:
// far beyond any screen, and small enough that the pestle's arithmetic on it cannot overflow.
const int maxCoordinate = 100000;

// An integer attribute within [-maxCoordinate, maxCoordinate].
int readCoordinate(const TiXmlElement* element, const char* attribute)
{
    const int value = TiXmlExt::attribute<int>(element, attribute);
    // Both bounds are allowed: -100000 and 100000 pass, 100001 throws and names the element and
    // the attribute.
    if (value < -maxCoordinate || value > maxCoordinate)
        throw MinigameConfig::InvalidValue(element->ValueStr(), attribute);
    return value;
}

Config::Point readPoint(const TiXmlElement* parent, const char* tag)
{
    const TiXmlElement* element = TiXmlExt::childElement(parent, tag);
    return Config::Point{TiXmlExt::attribute<int>(element, "x"), TiXmlExt::attribute<int>(element, "y")};
}

Config::Point readBoundedPoint(const TiXmlElement* parent, const char* tag)
{
    const TiXmlElement* element = TiXmlExt::childElement(parent, tag);
    return Config::Point{readCoordinate(element, "x"), readCoordinate(element, "y")};
}

// Hexadecimal digits only, at most eight: what "%X" reads, without its leniency towards signs, blanks
// and trailing text.
std::uint32_t readColour(const TiXmlElement* element)
{
    const std::string text = TiXmlExt::attribute<std::string>(element, "color");
    // At most eight digits keeps the value within 32 bits: "FF000000" passes, nine digits fail,
    // and so does an empty string.
    bool valid = !text.empty() && text.size() <= 8;
    for (const char c : text)
        valid = valid && std::isxdigit(static_cast<unsigned char>(c));
    if (!valid)
        throw TiXmlExt::ConversionException(element->ValueStr(), "color", text);
    // The text was already checked, so strtoul reads all of it: "FF00FF00" gives 0xFF00FF00.
    return static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
}

// Milliseconds as seconds, by the minigames' duration rule: not below 0, a number.
double readMilliseconds(const TiXmlElement* parent, const char* tag)
{
    // Example: 250 ms becomes 0.25 seconds.
    return MinigameConfig::duration(TiXmlExt::childElement(parent, tag), "ms", true) / 1000.0;
}
}

bool Config::Round::contains(unsigned int ingredient) const
{
    for (const unsigned int index : ingredients)
    {
        if (index == ingredient)
            return true;
    }
    return false;
}

Config::Config(std::string path)
    : configPath(std::move(path))
{
    // Reads at construction, so instance() hands out a configuration that has already been read.
    load();
}

Config::~Config() = default;

void Config::reloadFile(const std::string& /*path*/)
{
    // The given path is ignored; configPath is always the one read again.
    load();
}

void Config::load()
{
    // Cleared first, so a reload that fails keeps nothing from an earlier successful load.
    clear();
    try
    {
        read();
        // Set only when read returns normally.
        loaded = true;
    }
    // A configuration that fails keeps what it read before the failure; its minigame stays in its
    // initial state. Whatever the reading throws, the game goes on.
    catch (const TiXmlExt::Exception&)
    {
        loaded = false;
    }
    catch (const std::exception&)
    {
        loaded = false;
    }
}

void Config::clear()
{
    loaded = false;
    ingredients.clear();
    rounds.clear();
    sceneObjects.clear();
    bottleItem = boost::none;
    onFinishScript.clear();
    onExitScript.clear();
    hintTextFont.clear();
    // These defaults are what a failed read leaves in the fields it never reached: colour
    // 0xFF000000, geometry at -1.
    hintTextColour = 0xFF000000u;
    pestleStartPos = Point{-1, -1};
    mortarRect = Rect{-1, -1, -1, -1};
    resetOnWrongIngredientOrder = true;
    resetOnWrongMixing = false;
    minTimeBeforeFirstFailure = 0.0;
    minFailureTimeAfterDirectionSwitch = 0.0;
}

void Config::bind(unsigned int id, const std::string& name)
{
    const Name<SceneNode> node(name);
    // One-to-one: a second id for the same object would leave that id silently unbound.
    if (!sceneObjects.insert(SceneObjectMap::value_type(id, node)).second)
        throw TiXmlExt::ConversionException("scene_objects", "name", name);
}

void Config::read()
{
    TiXmlDocument document;
    // The document owns the element tree, so it must live on the stack for as long as root and its
    // children are used.
    const TiXmlElement* root = parseFile(configPath, document);

    // Both scripts are optional, and their paths are taken relative to the configuration file.
    if (const TiXmlElement* element = root->FirstChildElement("onFinish"))
        onFinishScript = resolveRelativePath(configPath, TiXmlExt::attribute<std::string>(element, "script"));
    if (const TiXmlElement* element = root->FirstChildElement("onExit"))
        onExitScript = resolveRelativePath(configPath, TiXmlExt::attribute<std::string>(element, "script"));

    const TiXmlElement* items = TiXmlExt::childElement(root, "spell_items");
    for (const TiXmlElement* element = items->FirstChildElement("ingredient"); element;
         element = TiXmlExt::nextSiblingElement(element))
    {
        // The id table holds 20 ingredient objects.
        if (ingredients.size() >= SceneObjectIds::maxIngredients)
            throw TiXmlExt::ElementException("spell_items", "ingredient");
        Ingredient ingredient;
        // With no "from_table" attribute the ingredient is not from the table; when present, the
        // attribute must parse as a bool.
        ingredient.fromTable = element->Attribute("from_table") && TiXmlExt::attribute<bool>(element, "from_table");
        ingredient.item = Name<InventoryObject>(TiXmlExt::attribute<std::string>(element, "inventory"));
        const std::string inLoa = TiXmlExt::attribute<std::string>(element, "in_loa");
        ingredient.loaPivotX = TiXmlExt::attribute<float>(element, "loa_pivot_x");
        ingredient.loaPivotY = TiXmlExt::attribute<float>(element, "loa_pivot_y");
        if (element->Attribute("add_script"))
            ingredient.addScript = resolveRelativePath(configPath, TiXmlExt::attribute<std::string>(element, "add_script"));
        if (element->Attribute("mix_script"))
            ingredient.mixScript = resolveRelativePath(configPath, TiXmlExt::attribute<std::string>(element, "mix_script"));
        if (element->Attribute("cursor_object_after_loa"))
            ingredient.cursorObjectAfterLoa =
                Name<InventoryObject>(TiXmlExt::attribute<std::string>(element, "cursor_object_after_loa"));
        ingredients.push_back(ingredient);
        // Bound after push_back, so each ingredient's id is firstIngredient plus its index: the
        // third one gets firstIngredient + 2.
        bind(SceneObjectIds::firstIngredient + static_cast<unsigned int>(ingredients.size() - 1), inLoa);
    }
    // A file with no ingredient fails.
    if (ingredients.empty())
        throw TiXmlExt::ElementException("spell_items", "ingredient");
    const TiXmlElement* bottle = TiXmlExt::childElement(items, "bottle");
    bottleItem = Name<InventoryObject>(TiXmlExt::attribute<std::string>(bottle, "inventory"));
    bind(SceneObjectIds::bottleInLoa, TiXmlExt::attribute<std::string>(bottle, "in_loa"));

    const TiXmlElement* objects = TiXmlExt::childElement(root, "scene_objects");
    unsigned int slots = 0;
    for (const TiXmlElement* element = objects->FirstChildElement("loa_ingredient_slot"); element;
         element = TiXmlExt::nextSiblingElement(element))
    {
        if (slots >= SceneObjectIds::maxIngredients)
            throw TiXmlExt::ElementException("scene_objects", "loa_ingredient_slot");
        bind(SceneObjectIds::firstLoaSlot + slots, TiXmlExt::attribute<std::string>(element, "name"));
        ++slots;
    }
    // Each ingredient needs exactly one slot: with three ingredients, two or four slots fail the
    // file.
    if (slots != ingredients.size())
        throw TiXmlExt::ElementException("scene_objects", "loa_ingredient_slot");
    // Each fixed id whose tag is non-empty needs its own child element under scene_objects; ids
    // with an empty tag are skipped here.
    for (unsigned int id = 0; id < SceneObjectIds::count; ++id)
    {
        const std::string tag = SceneObjectIds::tag(id);
        if (!tag.empty())
            bind(id, TiXmlExt::attribute<std::string>(TiXmlExt::childElement(objects, tag), "name"));
    }

    const TiXmlElement* needReset = TiXmlExt::childElement(root, "need_reset");
    resetOnWrongIngredientOrder = TiXmlExt::attribute<bool>(needReset, "wrong_ingredient_order");
    resetOnWrongMixing = TiXmlExt::attribute<bool>(needReset, "wrong_mixing");

    const TiXmlElement* roundList = TiXmlExt::childElement(root, "rounds");
    // Every child of rounds must be a round; any other tag fails the whole file.
    for (const TiXmlElement* element = roundList->FirstChildElement(); element; element = element->NextSiblingElement())
    {
        // Held in a unique_ptr, so a throw partway through a round frees it.
        std::unique_ptr<Round> round(new Round());
        if (element->ValueStr() != "round")
            throw TiXmlExt::ElementException("rounds", "round");
        const TiXmlElement* names = TiXmlExt::childElement(element, "ingredients");
        for (const TiXmlElement* child = names->FirstChildElement(); child; child = child->NextSiblingElement())
        {
            // Names refer to ingredients by inventory item. An unknown name, or one listed twice
            // in the same round, fails the file.
            const boost::optional<unsigned int> index = findIngredient(Name<InventoryObject>(child->ValueStr()));
            if (!index || round->contains(*index))
                throw TiXmlExt::ElementException("ingredients", child->ValueStr());
            round->ingredients.push_back(*index);
        }
        const TiXmlElement* gestures = TiXmlExt::childElement(element, "gestures");
        for (const TiXmlElement* child = gestures->FirstChildElement(); child; child = child->NextSiblingElement())
        {
            // Only "cw" and "ccw" are allowed, and their order in the file is kept.
            if (child->ValueStr() == "cw")
                round->gestures.push_back(EMixDirection::Cw);
            else if (child->ValueStr() == "ccw")
                round->gestures.push_back(EMixDirection::Ccw);
            else
                throw TiXmlExt::ElementException("gestures", child->ValueStr());
        }
        rounds.push_back(std::move(round));
    }
    // A file with no round fails.
    if (rounds.empty())
        throw TiXmlExt::ElementException("rounds", "round");

    const TiXmlElement* mixing = TiXmlExt::childElement(root, "mixing");
    pestleStartPos = readBoundedPoint(mixing, "pestle_start_pos");
    const TiXmlElement* mortar = TiXmlExt::childElement(mixing, "mortar");
    // Example: left 100 and right 300 pass; right 100 with left 100 is rejected below.
    mortarRect = Rect{readCoordinate(mortar, "left"), readCoordinate(mortar, "top"), readCoordinate(mortar, "right"),
                      readCoordinate(mortar, "bottom")};
    // An empty ellipse would leave the pestle nowhere to go: pulling a point into it never ends.
    if (mortarRect.right <= mortarRect.left || mortarRect.bottom <= mortarRect.top)
        throw TiXmlExt::ConversionException("mortar", "right", std::to_string(mortarRect.right));
    hintTextCwOffset = readPoint(mixing, "hint_text_cw_offset");
    hintTextCcwOffset = readPoint(mixing, "hint_text_ccw_offset");
    const TiXmlElement* hintText = TiXmlExt::childElement(mixing, "hint_text");
    // The font path is taken relative to the configuration file.
    hintTextFont = resolveRelativePath(configPath, TiXmlExt::attribute<std::string>(hintText, "font"));
    hintTextColour = readColour(hintText);
    minTimeBeforeFirstFailure = readMilliseconds(mixing, "min_time_before_first_failure");
    minFailureTimeAfterDirectionSwitch = readMilliseconds(mixing, "min_failure_time_after_direction_switch");

    // Bound last, with fixed names, so a file that already used one of these names for another
    // object fails here as a duplicate.
    bind(SceneObjectIds::hintTextCw, SceneObjectIds::hintTextCwName);
    bind(SceneObjectIds::hintTextCcw, SceneObjectIds::hintTextCcwName);
}

boost::optional<unsigned int> Config::findIngredient(const Name<InventoryObject>& item) const
{
    for (std::size_t i = 0; i < ingredients.size(); ++i)
    {
        // The first match wins; the index is the same one that ingredient ids and rounds use.
        if (ingredients[i].item.matches(item))
            return static_cast<unsigned int>(i);
    }
    return boost::none;
}

boost::optional<unsigned int> Config::findSceneObjectId(const Name<SceneNode>& name) const
{
    const auto found = sceneObjects.right.find(name.withInstance(-1));
    if (found == sceneObjects.right.end())
        return boost::none;
    return found->second;
}

Name<SceneNode> Config::sceneObjectName(unsigned int id) const
{
    const auto found = sceneObjects.left.find(id);
    // An id with no binding gives a default-built name.
    return found == sceneObjects.left.end() ? Name<SceneNode>() : found->second;
}

unsigned int Config::countIngredientsOfRounds(unsigned int count) const
{
    unsigned int total = 0;
    // Example: rounds of 2, 3 and 1 ingredients give 5 for count 2; count 10 stops at the last
    // round and gives 6.
    for (std::size_t i = 0; i < count && i < rounds.size(); ++i)
        total += static_cast<unsigned int>(rounds[i]->ingredients.size());
    return total;
}

unsigned int Config::firstRoundWithIngredient(unsigned int ingredient) const
{
    for (std::size_t i = 0; i < rounds.size(); ++i)
    {
        if (rounds[i]->contains(ingredient))
            return static_cast<unsigned int>(i);
    }
    // Not found gives rounds.size(), a value that no round index has.
    return static_cast<unsigned int>(rounds.size());
}

void Config::loadResetActions(Scene* owner, ActionList& actions) const
{
    // The file is parsed again here whatever loaded says. On a throw the list keeps the actions
    // read before it.
    actions.clear();
    TiXmlDocument document;
    const TiXmlElement* root = parseFile(configPath, document);
    const TiXmlElement* list = TiXmlExt::childElement(root, "reset_round_actions");
    for (const TiXmlElement* element = list->FirstChildElement(); element; element = element->NextSiblingElement())
    {
        // A null action fails the whole list, naming the element's tag.
        std::unique_ptr<CutsceneAction> action = loadCutsceneAction(element, configPath, owner, &createResetAction);
        if (!action)
            throw TiXmlExt::ElementException("reset_round_actions", element->ValueStr());
        actions.push_back(std::move(action));
    }
}

namespace BanishSpirits
{
Config::Config() : Spellmixing::Config("/minigames/_spellmixing_banish_spirits/_config.xml") {}
Config::~Config() = default;

Config& Config::instance()
{
    // A function-local static, built by the first call and the same object from then on; the
    // constructor reads the file at that point.
    static Config config;
    return config;
}
}

namespace GraveyardGrease
{
Config::Config() : Spellmixing::Config("/minigames/_spellmixing_graveyard_grease/_config.xml") {}
Config::~Config() = default;

Config& Config::instance()
{
    static Config config;
    return config;
}
}

namespace SpiritRevealingMixture
{
Config::Config() : Spellmixing::Config("/minigames/_spellmixing_reveal_spirits/_config.xml") {}
Config::~Config() = default;

Config& Config::instance()
{
    static Config config;
    return config;
}
}

namespace AconiteAntidote
{
Config::Config() : Spellmixing::Config("/minigames/_spellmixing_aconite_antidote/_config.xml") {}
Config::~Config() = default;

Config& Config::instance()
{
    static Config config;
    return config;
}
}
}
}
}
