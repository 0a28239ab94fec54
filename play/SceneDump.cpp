/*
 * Writes the scene's state as JSON for the dump without changing the game. DumpScene reads the
 * current scene once and hands it to the section writers, then adds the level and player counts
 * and the buttons. A missing scene, advice or map button is written as null, while the find list
 * becomes an empty array, so the keys are there in either case. The sections are named values, so
 * the caller must have a JSON object open.
 */
#include "play/SceneDump.h"

#include "play/FindList.h"
#include "play/GameClasses.h"
#include "play/LevelMap.h"
#include "play/Panel.h"
#include "play/PanelButtons.h"
#include "play/SceneTargets.h"
#include "shell/util/Cp1251.h"
#include "shell/Form1.h"
#include "shell/driver/Json.h"

namespace tortivane {

namespace {

// Dead sprites are skipped because an object already taken may still be in the engine's list. Null
// means that no live sprite stands for the object.
const TClickItem* LiveItemOf(const TForm1& form, int objectIndex) {
    for (int i = 0; i < form.SpriteEngine->Count(); ++i) {
        const auto* item = dynamic_cast<const TClickItem*>(form.SpriteEngine->Items(i));
        if (item != nullptr && !item->IsDead() && item->objectIndex == objectIndex) return item;
    }
    return nullptr;
}

void DumpObjects(const TForm1& form, const TLevelMap& scene, TJsonWriter& json) {
    json.BeginArray("objects");
    // Walks the map's own objects, not the sprites, so taken objects remain in the dump with alive
    // false. The index written is the position that a copy's objectIndex refers to.
    for (int i = 0; i < int(scene.Map.objects.size()); ++i) {
        const TObjectInfo& object = scene.Map.objects[size_t(i)];
        const TClickItem* item = LiveItemOf(form, i);
        // An image that is not found gives a width and height of 0; the object is still listed.
        const TAsphyreImage* image = form.Images.Find(object.image);
        json.BeginObject()
            .Value("index", i)
            .Value("kind", object.kind)
            .Value("name", Cp1251ToUtf8(object.englishName))
            .Value("x", object.x)
            .Value("y", object.y)
            .Value("z", object.z)
            .Value("w", image ? image->VisibleWidth() : 0)
            .Value("h", image ? image->VisibleHeight() : 0)
            .Value("alive", item != nullptr);
        // There is no point without a live item, and ClickPointOf may find none for a live one. An
        // object can therefore be alive and still have a null click, which tells a reader that it
        // cannot be pressed at present.
        const auto point = item ? ClickPointOf(form, *item) : std::nullopt;
        if (point) json.BeginObject("click").Value("x", point->x).Value("y", point->y).EndObject();
        else json.Null("click");
        json.EndObject();
    }
    json.EndArray();
}

void DumpSceneObject(const TForm1& form, const TLevelMap* scene, TJsonWriter& json) {
    if (scene == nullptr) {
        json.Null("scene");
        return;
    }
    // The place may be unknown while a scene exists; the file name is then empty and the rest is
    // still written.
    const TPlace* place = ScenePlaceOf(form, form.CurrentSceneIndex);
    json.BeginObject("scene")
        .Value("file", place ? place->mapFile : std::string())
        .Value("scene_index", form.CurrentSceneIndex)
        .Value("complete", form.SceneComplete)
        .Value("level_complete", form.LevelComplete)
        .Value("wrong_clicks", form.LevelClock.wrongClicks)
        .Value("element_count", scene->ElementCount)
        .Value("elements_to_find", scene->ElementsToFind)
        .Value("ticket", int(scene->Ticket));
    DumpObjects(form, *scene, json);
    json.BeginArray("effects");
    for (const TSceneEffectCount& effect : scene->Effects)
        json.BeginObject()
            .Value("name", effect.name)
            .Value("count", effect.count)
            .Value("x", double(effect.x))
            .Value("y", double(effect.y))
            .EndObject();
    json.EndArray().EndObject();
}

void DumpFindList(const TLevelMap* scene, TJsonWriter& json) {
    json.BeginArray("find_list");
    if (scene != nullptr) {
        // Goes over all slots, not just ElementCount, and skips those without a line. The element
        // number is the slot, so gaps stay visible: lines in slots 0 and 2 are written as elements
        // 0 and 2.
        for (int e = 0; e < ElementSlotCount; ++e) {
            const TFindListItem* line = scene->FindList[size_t(e)].Get();
            if (line == nullptr) continue;
            const TElementSlot& slot = scene->Elements[size_t(e)];
            // The element is named after the object of its first copy. An unused slot holds -1,
            // and that or an index past the objects gives an empty name instead of a read outside
            // the list.
            const int first = slot.copies[0].objectIndex;
            const bool named = first >= 0 && size_t(first) < scene->Map.objects.size();
            json.BeginObject()
                .Value("element", e)
                .Value("name", named ? Cp1251ToUtf8(scene->Map.objects[size_t(first)].englishName) : std::string())
                .Value("copies", slot.copiesToFind)
                .Value("text", Cp1251ToUtf8(line->Text()))
                .Value("y", double(line->Y()))
                .Value("alpha", line->Alpha())
                .Value("fading", line->fading)
                .Value("sliding", line->sliding)
                .EndObject();
        }
    }
    json.EndArray();
}

void DumpButtons(const TForm1& form, TJsonWriter& json) {
    if (const TBAdvice* advice = form.AdviceButton.Get()) {
        json.BeginObject("advice").Value("count", advice->count);
        json.BeginArray("icons");
        // Absent icons are left out, as IconLeft has a meaning just for present ones. Slots are
        // written counting from 1: icons in slots 0 and 2 appear as 1 and 3, while IconLeft still
        // takes 0 and 2.
        for (int slot = 0; slot < TBAdvice::Maximum; ++slot) {
            const TBAdvice::TIcon& icon = advice->icons[size_t(slot)];
            if (!icon.present) continue;
            json.BeginObject()
                .Value("slot", slot + 1)
                .Value("x", double(advice->IconLeft(slot)))
                .Value("y", double(advice->Y()))
                .Value("hovered", icon.hovered)
                .EndObject();
        }
        json.EndArray().EndObject();
    } else {
        json.Null("advice");
    }
    if (const TBMap* map = form.MapButton.Get()) {
        json.BeginObject("map_button")
            .Value("enabled", map->enabled)
            .Value("pattern", map->PatternIndex())
            .Value("hovered", map->hovered)
            .Value("glow", map->glowVisible)
            .EndObject();
    } else {
        json.Null("map_button");
    }
    const TPanel* panel = form.Panel.Get();
    // -1 stands for no panel, so the value is a number in both cases.
    json.Value("panel_mode", panel ? panel->mode : -1);
}

}  // namespace

void DumpScene(TForm1& form, TJsonWriter& json) {
    const TLevelMap* scene = form.LevelMap.get();
    DumpSceneObject(form, scene, json);
    // Called with a null scene as well; DumpFindList then writes its array without entries.
    DumpFindList(scene, json);
    json.Value("elements_left", form.ElementsLeft);
    json.Value("advice_count", form.CurrentPlayer().adviceCount);
    DumpButtons(form, json);
}

}  // namespace tortivane
