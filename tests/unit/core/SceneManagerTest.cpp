/*
 * Takes one engine through a chain of scene loads and an unload, each step building on what the
 * last one left. A scene is registered as an index, a name and a function that creates its
 * objects; a load or unload is only a request until a frame runs. A subscriber notes the name of
 * each scene as it completes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

using namespace eng;

namespace {

struct Mark : ComponentOf<Mark> {
    const char* typeName() const override { return "Mark"; }
};

TEST(Core_Scenes, LoadsCompleteOnALaterFrameAndUnloadsDestroy) {
    Engine e;
    std::vector<std::string> loaded;
    e.scenes().add({0, "StartUp", [](Engine& en) { en.createObject("Boot").addComponent<Mark>(); }});
    e.scenes().add({1, "MainScene", [](Engine& en) { en.createObject("Controllers").addComponent<Mark>(); }});
    e.scenes().add({2, "GameMode_0_Scene", [](Engine& en) {
                        auto& t = en.createTemplate("RingTemplate");
                        t.addComponent<Mark>();
                        en.createObject("LevelController").addComponent<Mark>();
                    }});
    e.scenes().subscribe([&](const SceneInfo& s, LoadMode) { loaded.push_back(s.name); });

    ASSERT_TRUE(e.scenes().load(0, LoadMode::Single));
    EXPECT_EQ(e.find("Boot"), nullptr);  // not before the next frame
    e.frame({});
    EXPECT_NE(e.find("Boot"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"StartUp"}));

    // Loading in place replaces the scene, except what is kept across loads.
    auto& keep = e.createObject("Ads_Controller");
    // Made while StartUp is the current scene, this object would otherwise go with it in the
    // Single load below.
    e.keepAcrossLoads(&keep);
    e.scenes().load("MainScene", LoadMode::Single);
    e.frame({});
    e.frame({});
    EXPECT_EQ(e.find("Boot"), nullptr);
    EXPECT_NE(e.find("Controllers"), nullptr);
    EXPECT_NE(e.find("Ads_Controller"), nullptr);

    // Added on top, then unloaded: its objects and the copies made from them go with it.
    e.scenes().load(2, LoadMode::Additive);
    e.frame({});
    // StartUp is absent because the Single load replaced it.
    EXPECT_EQ(e.scenes().loadedNames(), (std::vector<std::string>{"MainScene", "GameMode_0_Scene"}));
    GameObject* level = e.find("LevelController");
    ASSERT_NE(level, nullptr);
    GameObject* copy = e.instantiate(*level);
    ASSERT_NE(copy, nullptr);
    // The handle can be asked about after the copy is destroyed, when the pointer may no longer be
    // used.
    Handle copyRef = copy->ref();
    e.scenes().unload("GameMode_0_Scene");
    e.frame({});
    EXPECT_EQ(e.find("LevelController"), nullptr);
    EXPECT_FALSE(e.aliveObject(copyRef));
    EXPECT_NE(e.find("Controllers"), nullptr);
    // Unloading added no entry: the subscriber hears of loads only.
    EXPECT_EQ(loaded, (std::vector<std::string>{"StartUp", "MainScene", "GameMode_0_Scene"}));

    // Unknown scenes are refused with a log line, not a crash.
    log().clear();
    // Refusal comes at once as a false return, by index or by name, with one log line each.
    EXPECT_FALSE(e.scenes().load(9, LoadMode::Additive));
    EXPECT_FALSE(e.scenes().load("Nowhere", LoadMode::Additive));
    EXPECT_EQ(log().lastLines(10).size(), 2u);
}

}  // namespace
