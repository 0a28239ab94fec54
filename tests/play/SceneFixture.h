// A hidden-object scene made by hand: a small level file of plain test pictures in a
// temporary game folder, prepared and built by the game's own code on a main window
// without a device (nothing is drawn; every sound asked for is still recorded).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "play/GameClasses.h"
#include "play/LevelMap.h"
#include "play/MapWriter.h"
#include "play/SceneClicks.h"
#include "play/ScenePreparation.h"
#include "play/SceneSprites.h"
#include "shell/Form1.h"
#include "shell/util/PathResolver.h"
#include "shell/platform/Images.h"

namespace tortivane::test {

// A w x h picture of `patterns` patterns side by side, opaque; with `hole` the middle
// half of each pattern is clear.
inline std::unique_ptr<TAsphyreImage> TestPicture(const std::string& name, int w, int h, int patterns = 1,
                                                  bool hole = false) {
    TImageData data;
    data.patternWidth = data.visibleWidth = w;
    data.patternHeight = data.visibleHeight = h;
    data.patternCount = patterns;
    data.textureWidth = w * patterns;
    data.textureHeight = h;
    std::vector<uint32_t> pixels(size_t(data.textureWidth * h), 0xFFFFFFFF);
    if (hole)
        for (int y = h / 4; y < h - h / 4; ++y)
            for (int x = w / 4; x < w - w / 4; ++x)
                for (int p = 0; p < patterns; ++p) pixels[size_t(y * data.textureWidth + p * w + x)] = 0x00FFFFFF;
    data.textures = {pixels};
    return std::make_unique<TAsphyreImage>(name, std::move(data));
}

inline TObjectInfo Placed(const std::string& name, int32_t kind, int32_t x, int32_t y, int32_t z,
                          const std::string& image = "solid", int32_t copies = 1) {
    TObjectInfo object;
    object.x = x;
    object.y = y;
    object.z = z;
    object.kind = kind;
    object.copies = copies;
    object.image = image;
    object.englishName = name;
    object.russianName = name;
    object.englishPlural = name + "s";
    object.russianPlural = "2" + name + "s";
    return object;
}

class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() {
        form.SpriteEngine = std::make_unique<TSpriteEngine>(form.Images, form.Device.Canvas());
        form.Images.Add(TestPicture("solid", 20, 20));
        form.Images.Add(TestPicture("ring", 20, 20, 1, true));
        form.Images.Add(TestPicture("item_back", 120, 26));
        form.Images.Add(TestPicture("incorrect", 30, 30));
        form.Images.Add(TestPicture("b_advice", 26, 26, 2));
        form.Images.Add(TestPicture("b_map", 90, 40, 3));
        form.ScreenState = ssLevel;
    }
    ~SceneFixture() override {
        form.SpriteEngine.reset();
        SetGameFolder("");
    }

    // Writes the level file, prepares the scene (its elements in the seeded random order)
    // and builds its sprites; the level needs `elementsNeeded` elements.
    void Build(const std::vector<TObjectInfo>& objects, int elementCount, int elementsNeeded = 17) {
        fs::create_directories(dir.Path() / "data");
        TMapInfo info;
        info.background = "solid";
        info.elementCount = elementCount;
        const std::vector<uint8_t> bytes = EncodeMapFile(info, objects);
        WriteText(dir.Path() / "data" / "level1.map", std::string(bytes.begin(), bytes.end()));
        SetGameFolder(dir.Path().string());
        TLocation& level = form.LocationsInfo[0];
        level.sceneCount = 1;
        level.elementsNeeded = elementsNeeded;
        level.places[0].mapFile = "data\\level1.map";
        form.CurrentLevelIndex = 0;
        form.CurrentSceneIndex = 0;
        form.Random.Seed(3);
        const bool ticket = std::any_of(objects.begin(), objects.end(), [](auto& o) { return o.kind == KindTicket; });
        ASSERT_TRUE(PrepareScene(form, 0, 0, ticket));
        ASSERT_TRUE(BuildSceneSprites(form));
    }

    TLevelMap& Scene() { return *form.LevelMap; }

    // The live sprite of an object; null once it is gone.
    TClickItem* Item(int objectIndex) {
        for (int i = 0; i < form.SpriteEngine->Count(); ++i) {
            auto* item = dynamic_cast<TClickItem*>(form.SpriteEngine->Items(i));
            if (item && !item->IsDead() && item->objectIndex == objectIndex) return item;
        }
        return nullptr;
    }

    int ElementOf(const std::string& name) {
        for (int e = 0; e < Scene().ElementCount; ++e)
            if (Scene().Map.objects[size_t(Scene().Elements[size_t(e)].copies[0].objectIndex)].englishName == name)
                return e;
        return -1;
    }

    // A press and its release at (x, y).
    void PressAt(int x, int y) {
        form.MouseX = x;
        form.MouseY = y;
        ClickScene(form);
        SceneMouseUp(form, TMouseButton::Left, x, y);
    }

    int Count(const std::string& spriteName) {
        int n = 0;
        for (int i = 0; i < form.SpriteEngine->Count(); ++i)
            n += form.SpriteEngine->Items(i)->Name() == spriteName && !form.SpriteEngine->Items(i)->IsDead();
        return n;
    }

    // Frames of the sprites: move them all, then free the dead.
    void Frames(int count, float delta = 0.01f) {
        form.Delta = delta;
        for (int i = 0; i < count; ++i) {
            form.SpriteEngine->Move(delta);
            form.SpriteEngine->Dead();
        }
    }

    TTempDir dir{"scene-fixture"};
    TVirtualClock clock;
    TForm1 form{clock, TStartOptions{}};
};

}  // namespace tortivane::test
