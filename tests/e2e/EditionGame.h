// An end-to-end test over one edition's game folder: the test's parameter picks the
// edition (true: Russian), the folder is copied so that runs may write into it, and the
// dumps a run writes into the work folder are read back by name.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "DumpJson.h"
#include "E2eSupport.h"
#include "shell/driver/JsonReader.h"

namespace tortivane::test {

class TEditionGame : public ::testing::TestWithParam<bool> {
protected:
    explicit TEditionGame(const std::string& tag) : game("e2e-" + tag + "-game"), work("e2e-" + tag + "-run") {}

    bool Russian() const { return GetParam(); }

    void CopyGame() {
        fs::copy(Russian() ? TORT_GAMEDIR_RU : TORT_GAMEDIR, game.Path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    // Runs tests/e2e/SCRIPT over the copied folder.
    TRun RunScript(const std::string& script) {
        return RunGame(work, game.Path().string(), std::string(TORT_SOURCE_DIR) + "/tests/e2e/" + script);
    }

    TJsonValue Dump(const std::string& name) {
        TJsonValue root;
        EXPECT_TRUE(ParseJson(ReadText(work / (name + ".json")), root)) << name;
        return root;
    }

    TTempDir game;
    TTempDir work;
};

}  // namespace tortivane::test
