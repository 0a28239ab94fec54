// game --autoplay: the game plays itself from a new player (or the current player's
// campaign) through every level to the end of the game and the highscores, with the
// inputs a person makes. Each frame, once its last gesture has been delivered and the
// game has settled, it looks at the state the game shows and chooses the next input; the
// mode's player (autoplay/*Player.cpp) decides, the pacing delivers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tortivane {

class TForm1;
struct TAutoplayContext;
class TAutoplayLog;
class TAutoplayPacing;

struct TAutoplayOptions {
    bool paced = false;     // a window on the real clock: a viewer's pace
    double speed = 1;       // scales that pace
    uint32_t seed = 0;      // the autoplay's own choices
    std::string shotsDir;   // a screenshot of each level's map, and of the end
    std::string logPath;    // the checkpoints (see AutoplayLog.h)
    std::string playerName = "Robin";
    int levels = 0;         // levels to play; 0: the whole campaign to the highscores
    // Whole campaigns in a row: after each, back to the main menu and Play again (the
    // finished player starts afresh), as a long session would.
    int campaigns = 1;
    // Without any progress for this long (no screen passed, no element found, no tile in,
    // no ingredient cooked) the autoplay gives up (a fault).
    uint64_t stuckMs = 10 * 60 * 1000;
};

enum class TAutoplayOutcome { Playing, Finished, Stuck };

class TAutoplay {
public:
    TAutoplay(TForm1& form, const TAutoplayOptions& options);
    ~TAutoplay();
    // After each frame of the game.
    void Frame();
    TAutoplayOutcome Outcome() const { return outcome_; }
    const std::string& Message() const { return message_; }

private:
    void Decide();
    // The end of the game has been shown and the table (or the main menu) reached.
    bool CampaignOver() const;
    // Ends the run: the player's progress and Config.cfg are kept first, finished or stuck.
    void Stop(TAutoplayOutcome outcome, const std::string& message);

    TForm1& form_;
    TAutoplayOptions options_;
    std::unique_ptr<TAutoplayPacing> pacing_;
    std::unique_ptr<TAutoplayLog> log_;
    std::unique_ptr<TAutoplayContext> context_;
    struct TProgress;
    std::unique_ptr<TProgress> progress_;
    uint8_t state_ = 0;
    uint8_t mode_ = 0;
    uint64_t changedAt_ = 0;
    int campaignsDone_ = 0;
    TAutoplayOutcome outcome_ = TAutoplayOutcome::Playing;
    std::string message_;
};

}  // namespace tortivane
