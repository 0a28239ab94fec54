// A campaign on a main window without a device: the real level catalogue over a temporary
// game folder whose twenty scene files each hold thirty findable objects (and a ticket).
#pragma once

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "play/Campaign.h"
#include "play/LevelCatalogue.h"
#include "play/MapWriter.h"
#include "shell/Form1.h"
#include "shell/util/PathResolver.h"

namespace tortivane::test {

// Gives each test a fresh temporary game folder with twenty identical scene files, and a form
// whose level catalogue is built from them. The constructor has to write the files and set the
// game folder before it builds the catalogue, which is passed no path. The form runs on a virtual
// clock and a fixed random seed, so runs repeat exactly.
class CampaignFixture : public ::testing::Test {
protected:
    // Thirty search objects and the ticket, which is added last.
    static constexpr int SceneObjects = 31;

    CampaignFixture() {
        fs::create_directories(dir.Path() / "data");
        TMapInfo info;
        info.background = "back";
        info.elementCount = 10;
        std::vector<TObjectInfo> objects;
        for (int i = 0; i < SceneObjects - 1; ++i) {
            TObjectInfo object;
            object.kind = KindSearch;
            object.copies = 1;
            object.image = object.englishName = object.russianName = "thing" + std::to_string(i);
            objects.push_back(object);
        }
        TObjectInfo ticket;
        ticket.kind = KindTicket;
        ticket.image = ticket.englishName = ticket.russianName = "ticket";
        objects.push_back(ticket);
        const std::vector<uint8_t> bytes = EncodeMapFile(info, objects);
        for (int n = 1; n <= 20; ++n)
            WriteText(dir.Path() / "data" / ("level" + std::to_string(n) + ".map"), std::string(bytes.begin(), bytes.end()));
        SetGameFolder(dir.Path().string());
        BuildLevelCatalogue(form.LocationsInfo);
        form.Settings.playerCount = 1;
        form.Random.Seed(7);
    }
    // The game folder is global, so it is cleared here, before the members and the temporary
    // folder go, and does not carry over into the next test.
    ~CampaignFixture() override { SetGameFolder(""); }

    TPlayerRecord& Player() { return form.CurrentPlayer(); }

    TTempDir dir{"campaign-fixture"};
    TVirtualClock clock;
    // Built from the clock, so it must stay declared after it; members are constructed in order of
    // declaration and destroyed in reverse.
    TForm1 form{clock, TStartOptions{}};
};

}  // namespace tortivane::test
