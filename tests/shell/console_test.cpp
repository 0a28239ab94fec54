// The developer console's commands: how a typed line is read, what it answers, what it
// leaves for the console's update step, and the exit that skips the promo screen.
#include "FormFixture.h"
#include "../promo/PromoTestSupport.h"
#include "promo/ShareScreen.h"
#include "shell/states/Console.h"
#include "shell/formats/TextEncoding.h"

namespace tortivane::test {
namespace {

class ConsoleTest : public FormFixture {
protected:
    void StartInFolder(bool companion = false) {
        CopyGameFolder(game_.Path());
        WritePromoFolder(game_.Path(), 5);
        WriteText(game_.Path() / "play.url", "[InternetShortcut]\r\nURL=https://www.tortivane.example/play\r\n");
        if (companion) WriteText(game_.Path() / "data" / "game_settings.ini", "0\n1\n0\n");
        Start(game_.Path().string());
        ASSERT_TRUE(RunUntil(ssEnterName));
    }
    TTempDir game_{"console"};
};

TEST_F(ConsoleTest, ALineIsTrimmedAndReadInAnyCaseAndAnswersOrLeavesAnAction) {
    StartInFolder();
    Form().CurrentPlayer().name = "Mia";
    Form().LivesCounter = EncodeCounter(3);
    Form().ScoreCounter = EncodeCounter(250);
    Form().LevelNumber = 1;
    struct TCase {
        const char* typed;
        const char* reply;
        int action;
    };
    const TCase cases[] = {
        {"  next Level  ", "", caStageComplete},
        {"game over\t\r", "", caGameOver},
        {"PAUSE", "", caClose},
        {"how to play", "", caHowToPlay},
        {"next  level", "- unknown command", caNone},  // inner spaces are kept
        {"\tpause", "- unknown command", caNone},       // only blanks lead off
        {"", "- unknown command", caNone},
        {"add lives", " - you have 5 lives more", caNone},
        {"lives", " - you have 8 lives", caNone},
        {"add score", " - you have 1000 points more!", caNone},
        {"score", " - your score is 1250", caNone},
        {"difficulty", " - current difficulty is EASY", caNone},
        {"name ", " - your name is Mia", caNone},
        {"level", " - current level is 1", caNone},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Form().ConsolePendingAction = caNone;
        EXPECT_EQ(RunConsoleCommand(Form(), c.typed), c.reply);
        EXPECT_EQ(Form().ConsolePendingAction, c.action);
    }
    EXPECT_FALSE(Form().Terminated());
}

// EXIT closes at once, past the promo screen's countdown, and still opens the play link
// (and the companion program in the edition that has one).
TEST_F(ConsoleTest, ExitClosesAtOnceWithoutThePromoScreen) {
    for (const bool companion : {false, true}) {
        SCOPED_TRACE(companion ? "with the companion program" : "without it");
        StartInFolder(companion);
        Form().ShareScreen->Countdown = 50;  // as if the promo screen had just opened
        EXPECT_EQ(RunConsoleCommand(Form(), "exit"), "");
        EXPECT_TRUE(Form().Terminated());
        EXPECT_EQ(Form().ScreenState, ssExitPromo);
        const std::vector<std::string> expected =
            companion ? std::vector<std::string>{"fscommand\\wgame.exe target=\"_blank\"", "play.url"}
                      : std::vector<std::string>{"play.url"};
        EXPECT_EQ(Form().ShellOpened, expected);
        form_.reset();
    }
}

}  // namespace
}  // namespace tortivane::test
