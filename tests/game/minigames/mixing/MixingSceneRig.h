/*
 * Fixtures for the mixing scene tests. RecordingServices stands in for the game and writes down
 * each request. NotedLoop is a sound instance that keeps only its playing and looping flags.
 * MixingSceneTest points the global font manager and string table at objects it owns, loads the
 * sample configuration and builds the scene from the sample layout, makes a fresh model and fills
 * the sound loops. TearDown releases the model and scene before it restores the globals.
 */
#pragma once

#include "engine/core/FileRead.h"
#include "engine/core/StringBase.h"
#include "engine/core/TiXmlExt.h"
#include "engine/render/FontMan.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneObjectLayout.h"
#include "engine/scene/SceneText.h"
#include "engine/sound/DummySound.h"
#include "engine/sound/SoundInst.h"
#include "engine/sound/SoundThread.h"
#include "game/minigames/mixing/Config.h"
#include "game/minigames/mixing/MixingServices.h"
#include "game/minigames/mixing/ModelBase.h"
#include "game/minigames/mixing/SceneOperations.h"
#include "support/DrawRig.h"
#include "support/GameDriver.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

// What the mixing code asked of the game: the text message it left on screen, each step, the one-shot
// sounds and the carried inventory.
struct RecordingServices : SpellmixingUtils::MixingServices
{
    // Only one message is kept; a new one replaces the old, while log keeps every call in order.
    void showTextMessage(const std::string& text) override
    {
        shown = text;
        log.push_back("show " + text);
    }
    // The flag is ignored; any removal clears the message.
    void removeTextMessage(bool) override
    {
        shown.clear();
        log.push_back("remove");
    }
    // An empty stored message never matches, not even an empty text.
    bool isTextMessageShown(const std::string& text) const override { return !shown.empty() && shown == text; }
    void playSoundFx(const std::string& name) override { sounds.push_back(name); }
    // Items are matched by name string; tests fill carried directly.
    bool isCarried(const Name<Gamecore::InventoryObject>& item) const override { return carried.count(item.str()) > 0; }
    void removeInventoryObject(const Name<Gamecore::InventoryObject>& item) override { carried.erase(item.str()); }

    std::string shown;
    std::vector<std::string> log;
    std::vector<std::string> sounds;
    std::set<std::string> carried;
};

// A loop that only remembers whether it plays.
class NotedLoop : public SoundInst
{
public:
    // The base gets a DummySound named loop; every override below only reads or sets a flag.
    explicit NotedLoop(SoundThread& group) : SoundInst(group, SoundPtr(new DummySound(Name<Sound>("loop")))) {}
    void setLooping(bool on) override { looping = on; }
    bool isLooping() const override { return looping; }
    bool isPlaying() const override { return playing; }
    void play() override { playing = true; }
    void stop() override { playing = false; }
    void setGain(float) override {}

private:
    // Starts looping but stopped.
    bool looping = true;
    bool playing = false;
};

// The sample's graveyard-grease scene as its minigame builds it from "layout.xml" (one picture object per
// "object" element, plus the two count texts the minigame adds), on a game-sized window with the sample's
// string table, the configuration read again from the sample and a fresh model.
class MixingSceneTest : public DrawTest
{
protected:
    MixingSceneTest()
    {
        // Set in the constructor, before SetUp runs.
        folders = GameDriver::sampleTree();
        width = 1024;
        height = 768;
    }

    void SetUp() override
    {
        DrawTest::SetUp();
        // Nothing below runs when the base setup was skipped or failed.
        if (IsSkipped() || HasFatalFailure())
            return;
        fonts.reset(new FontMan);
        fontMan = fonts.get();
        strings.reset(new StringBase);
        // Kept so that TearDown can put the global table back.
        previousStrings = stringBase;
        stringBase = strings.get();
        config = &Gamecore::Minigames::Spellmixing::GraveyardGrease::Config::instance();
        // The configuration is a shared instance; loading it again starts each test from the
        // sample's file.
        config->load();
        ASSERT_TRUE(config->loaded);
        scene.reset(new SceneGame(*window, "scene_ssm", true));
        const char* const layoutPath = "/minigames/_spellmixing_graveyard_grease/layout.xml";
        const std::unique_ptr<char[]> text = readFileText(layoutPath);
        ASSERT_TRUE(text);
        TiXmlDocument document;
        ASSERT_TRUE(TiXmlExt::parse(document, text.get()));
        // Each object element becomes a picture object named by its name attribute, added to the
        // root before its layout is applied.
        for (const TiXmlElement* element = document.RootElement()->FirstChildElement("object"); element;
             element = element->NextSiblingElement("object"))
        {
            SceneObject2d* object =
                SceneObject2d::create(scene.get(), Name<SceneNode>(TiXmlExt::attribute<std::string>(element, "name")));
            scene->getRoot()->addChild(object);
            applySceneObjectLayout(element, layoutPath, object);
        }
        // The two count texts are not in the layout, so they are added by name.
        for (const char* name : {"hint_text_cw", "hint_text_ccw"})
            scene->getRoot()->addChild(SceneText::create(scene.get(), Name<SceneNode>(name)));
        scene->update(0.0);
        model.reset(new Gamecore::Minigames::Spellmixing::ModelBase(*config));
        // Every entry of sounds gets its own NotedLoop in group.
        for (auto& loop : sounds)
            loop.reset(new NotedLoop(group));
    }

    void TearDown() override
    {
        // The model and scene go first, while the globals they were built with are still set.
        model.reset();
        scene.reset();
        stringBase = previousStrings;
        strings.reset();
        fontMan = nullptr;
        fonts.reset();
        DrawTest::TearDown();
    }

    SceneObject2d* object(const char* name) const
    {
        // Null when no child has that name or it is not a picture object; visible needs a real
        // object.
        return dynamic_cast<SceneObject2d*>(scene->getRoot()->findChild(Name<SceneNode>(name)));
    }
    bool visible(const char* name) const { return object(name)->isVisible(); }
    bool playing(std::size_t loop) const { return sounds[loop]->isPlaying(); }

    // Every ingredient laid (crow feather on the second slot), the bowl standing on the loa.
    void layEverything()
    {
        // The first argument is the slot, the second the ingredient: slot 0 gets ingredient 0,
        // slot 2 ingredient 1, slot 1 ingredient 2.
        model->setLoaSlot(0, 0u);
        model->setLoaSlot(2, 1u);
        model->setLoaSlot(1, 2u);
        model->bottleState = 1;
    }

    std::unique_ptr<FontMan> fonts;
    std::unique_ptr<StringBase> strings;
    StringBase* previousStrings = nullptr;
    // Not owned; points at the shared configuration.
    Gamecore::Minigames::Spellmixing::Config* config = nullptr;
    std::unique_ptr<SceneGame> scene;
    std::unique_ptr<Gamecore::Minigames::Spellmixing::ModelBase> model;
    // Declared before sounds, so the loops built on it are destroyed before it.
    SoundThread group;
    SpellmixingUtils::MixingSounds sounds;
    RecordingServices services;
};
