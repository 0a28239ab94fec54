// The main window's side of the scenes: the catalogue after preloading, preparing the
// scenes of a level from the built game folder, the working copy of the scene being
// played, and the fatal box when a level's files are missing or damaged.
#include "../shell/FormFixture.h"
#include "play/LevelMap.h"
#include "play/ScenePreparation.h"

namespace tortivane::test {
namespace {

using SceneLoadingTest = FormFixture;

TEST_F(SceneLoadingTest, PreloadingBuildsTheCatalogueAndEveryLevelsScenesPrepare) {
    Start();
    ASSERT_TRUE(RunUntil(ssEnterName));
    EXPECT_EQ(Form().LocationsInfo[0].places[0].mapFile, "data\\level8.map");
    for (int level = 0; level < 15; ++level) {
        const TLocation& location = Form().LocationsInfo[size_t(level)];
        for (int slot = 0; slot < location.sceneCount; ++slot) {
            SCOPED_TRACE(location.places[size_t(slot)].mapFile);
            ASSERT_TRUE(PrepareScene(Form(), slot, level, slot == 1));
            const TSceneState& state = Form().SceneStates[size_t(slot)];
            EXPECT_EQ(state.elementCount, 10);
            EXPECT_EQ(state.elementsToFind, 10);
            EXPECT_EQ(state.ticket, slot == 1 ? 0 : 1);
        }
    }
    EXPECT_TRUE(Form().ErrorBoxes.empty());
}

TEST_F(SceneLoadingTest, TheSceneBeingPlayedWorksOnACopyOfItsState) {
    Start();
    ASSERT_TRUE(RunUntil(ssEnterName));
    Form().CurrentLevelIndex = 0;
    ASSERT_TRUE(PrepareScene(Form(), 1, 0, true));
    TLevelMap levelMap;
    EXPECT_EQ(levelMap.Elements[3].copies[2], (TCopySlot{0, 1}));
    EXPECT_EQ(levelMap.Elements[3].found, 1);
    ASSERT_TRUE(LoadCurrentScene(Form(), 1, levelMap));
    EXPECT_TRUE(levelMap.Loaded);
    EXPECT_EQ(levelMap.Map.info.background, "level12_back");
    TSceneState& state = Form().SceneStates[1];
    EXPECT_EQ(levelMap.Elements, state.elements);
    EXPECT_EQ(levelMap.Ticket, 0);

    // Play on the copy: the scene state changes only when it is saved back.
    levelMap.Elements[0].copies[0].found = 1;
    levelMap.Elements[0].copiesToFind -= 1;
    levelMap.Ticket = 1;
    levelMap.ElementsToFind = 9;
    levelMap.Elements[15].copiesToFind = 77;  // beyond the element count: never saved
    EXPECT_EQ(state.elements[0].copies[0].found, 0);
    levelMap.SaveSceneState(state);
    EXPECT_EQ(state.elements[0], levelMap.Elements[0]);
    EXPECT_EQ(state.ticket, 1);
    EXPECT_EQ(state.elementsToFind, 9);
    EXPECT_NE(state.elements[15].copiesToFind, 77);
}

TEST_F(SceneLoadingTest, AMissingOrDamagedSceneFileOrPackageShowsTheFatalBox) {
    enum TDamage { Remove, Cut, Folder };
    struct TCase {
        const char* what;
        const char* file;  // in the game folder's data
        TDamage damage;
        const char* wantBox;
    };
    const TCase cases[] = {
        {"scene file missing", "level8.map", Remove, "Failed to load level!\rdata\\level8.map: file not exists"},
        {"scene file cut short", "level8.map", Cut, "Failed to load level!\rdata\\level8.map: file not loaded: cut short"},
        {"package missing", "level8.fgg", Remove, "Failed to load level!\rdata\\level8.fgg: file not exists"},
        {"a folder where the package belongs", "level8.fgg", Folder,
         "Failed to load level!\rdata\\level8.fgg: file not loaded: a folder stands where the file belongs"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TTempDir dir("scene");
        CopyGameFolder(dir.Path());
        const fs::path file = dir.Path() / "data" / c.file;
        if (c.damage == Cut) {
            fs::resize_file(file, fs::file_size(file) - 3);
        } else {
            fs::remove(file);
            if (c.damage == Folder) fs::create_directory(file);
        }
        Start(dir.Path().string());
        ASSERT_TRUE(RunUntil(ssEnterName));
        Form().CurrentLevelIndex = 0;
        const std::string package = Form().LocationsInfo[0].places[0].package;
        const bool prepared = PrepareScene(Form(), 0, 0, true);
        if (prepared) {
            // The file is fine; the scene's package is what fails, on the loader thread.
            Form().LoadModePackage("level" + package);
            for (int i = 0; i < 500 && !Form().Terminated(); ++i) Frames(1);
        }
        EXPECT_TRUE(Form().Terminated());
        EXPECT_EQ(Form().ScreenState, ssExitPromo);
        ASSERT_EQ(Form().ErrorBoxes.size(), 1u);
        EXPECT_EQ(Form().ErrorBoxes[0], c.wantBox);
        // The scene mode's own load reports the same way.
        if (!prepared) {
            TLevelMap levelMap;
            EXPECT_FALSE(LoadCurrentScene(Form(), 0, levelMap));
            EXPECT_FALSE(levelMap.Loaded);
            EXPECT_EQ(Form().ErrorBoxes.size(), 2u);
        }
        form_.reset();
    }
}

}  // namespace
}  // namespace tortivane::test
