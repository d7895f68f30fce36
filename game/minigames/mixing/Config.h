#pragma once

#include "engine/core/Name.h"
#include "engine/core/ResourceUpdateCallback.h"

#include <boost/bimap.hpp>
#include <boost/optional.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CutsceneAction;
class Scene;
class SceneNode;

namespace Gamecore
{
struct InventoryObject;

namespace Minigames
{
namespace Spellmixing
{
// The direction of one pestle circle; saved nowhere, but read from the configuration as "cw" or "ccw".
enum class EMixDirection : int
{
    Cw = 0,
    Ccw = 1,
};

// The rules and scene bindings of one mortar-and-pestle minigame, read from its "_config.xml": the
// ingredients and the bottle, the layout objects bound to the shared scene-object ids, the mixing rounds,
// the mortar's geometry and the failure timings. Nothing changes it after loading.
class Config : public ResourceUpdateCallback
{
public:
    struct Ingredient
    {
        bool fromTable = false;
        Name<InventoryObject> item;
        boost::optional<std::string> addScript;
        boost::optional<std::string> mixScript;
        boost::optional<Name<InventoryObject>> cursorObjectAfterLoa;
        float loaPivotX = 0.0f;
        float loaPivotY = 0.0f;
    };

    struct Round
    {
        // Ingredient indices in the order they go into the mortar.
        std::vector<unsigned int> ingredients;
        std::vector<EMixDirection> gestures;

        bool contains(unsigned int ingredient) const;
    };

    struct Point
    {
        int x;
        int y;
    };

    struct Rect
    {
        int left;
        int top;
        int right;
        int bottom;
    };

    typedef boost::bimap<unsigned int, Name<SceneNode>> SceneObjectMap;
    typedef std::vector<std::unique_ptr<CutsceneAction>> ActionList;

    // Reads the file at once.
    explicit Config(std::string path);
    ~Config() override;
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // Clears every field, then reads `configPath`. Never throws; `loaded` tells whether it all read.
    void load();
    void reloadFile(const std::string& path) override;

    // The first ingredient with that item name (variants match when equal or either is negative).
    boost::optional<unsigned int> findIngredient(const Name<InventoryObject>& item) const;
    boost::optional<unsigned int> findSceneObjectId(const Name<SceneNode>& name) const;
    // The name bound to the id; the empty name when none is.
    Name<SceneNode> sceneObjectName(unsigned int id) const;
    // Ingredients of rounds 0 to count - 1.
    unsigned int countIngredientsOfRounds(unsigned int count) const;
    // The first round that holds the ingredient; the number of rounds when none does.
    unsigned int firstRoundWithIngredient(unsigned int ingredient) const;

    // Reads the file again and appends one action per child of "reset_round_actions" to the cleared list,
    // built for the owner scene. Throws TiXmlExt::Exception when the file does not parse, the element is
    // missing or a child yields no action.
    void loadResetActions(Scene* owner, ActionList& actions) const;

    bool loaded = false;
    std::string configPath;
    std::string onFinishScript;
    std::string onExitScript;
    std::vector<Ingredient> ingredients;
    boost::optional<Name<InventoryObject>> bottleItem;
    SceneObjectMap sceneObjects;
    Point hintTextCwOffset{0, 0};
    Point hintTextCcwOffset{0, 0};
    std::string hintTextFont;
    std::uint32_t hintTextColour = 0xFF000000u;
    std::vector<std::unique_ptr<Round>> rounds;
    Point pestleStartPos{-1, -1};
    Rect mortarRect{-1, -1, -1, -1};
    bool resetOnWrongIngredientOrder = true;
    bool resetOnWrongMixing = false;
    // Seconds.
    double minTimeBeforeFirstFailure = 0.0;
    double minFailureTimeAfterDirectionSwitch = 0.0;

private:
    void clear();
    void read();
    // Binds the id to the name; a name bound to another id already fails the load.
    void bind(unsigned int id, const std::string& name);
};

// One configuration per mortar minigame, read when first asked for and kept for the whole run.
namespace BanishSpirits
{
class Config final : public Spellmixing::Config
{
public:
    static Config& instance();
    ~Config() override;

private:
    Config();
};
}

namespace GraveyardGrease
{
class Config final : public Spellmixing::Config
{
public:
    static Config& instance();
    ~Config() override;

private:
    Config();
};
}

namespace SpiritRevealingMixture
{
class Config final : public Spellmixing::Config
{
public:
    static Config& instance();
    ~Config() override;

private:
    Config();
};
}

namespace AconiteAntidote
{
class Config final : public Spellmixing::Config
{
public:
    static Config& instance();
    ~Config() override;

private:
    Config();
};
}
}
}
}
