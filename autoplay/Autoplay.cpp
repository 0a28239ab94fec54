#include "autoplay/Autoplay.h"

#include "autoplay/AutoplayContext.h"
#include "autoplay/AutoplayLog.h"
#include "autoplay/AutoplayModes.h"
#include "autoplay/AutoplayPacing.h"
#include "extragames/Renovation.h"
#include "play/Campaign.h"
#include "shell/Form1.h"
#include "shell/platform/ProcessMemory.h"

namespace tortivane {

namespace {

// The highscores stay on show this long before the run counts as done.
constexpr uint64_t HighscoresLookMs = 1500;

// What the game has of the player's progress: front-end screens passed, the level,
// elements found, tiles in, the cook school's slots and cakes. Overlays coming and going,
// and play modes entered and left, are no progress: going back and forth between the map
// and a scene where nothing can be found, hints answered over and over, restarts after the
// time ran out all leave this as it was.
struct TProgressMark {
    uint8_t screen = 0;
    int level = 0, found = 0, placed = 0, puzzlePhase = 0, cakes = 0, campaigns = 0;
    int64_t cooked = 0;  // the slots' progress, in hundredths
    bool operator==(const TProgressMark&) const = default;
};

TProgressMark MarkOf(const TForm1& form, uint8_t screen, int campaigns) {
    TProgressMark mark;
    mark.screen = IsPlayModeState(screen) || screen == ssLoading ? 0 : screen;
    mark.level = form.CurrentLevelIndex;
    mark.found = LevelElementsFound(form);
    if (form.Renovation)
        for (const TPuzzleTile& tile : form.Renovation->puzzle.tiles) mark.placed += tile.toPlace ? 0 : 1;
    mark.puzzlePhase = form.PuzzleState;
    const TPlayerRecord& player = form.CurrentPlayer();
    for (const int32_t cake : player.cakeFlags) mark.cakes += cake;
    for (const double progress : player.slotProgress) mark.cooked += int64_t(progress * 100);
    mark.campaigns = campaigns;
    return mark;
}

}  // namespace

struct TAutoplay::TProgress {
    TProgressMark mark;
};

TAutoplay::TAutoplay(TForm1& form, const TAutoplayOptions& options)
    : form_(form),
      options_(options),
      pacing_(std::make_unique<TAutoplayPacing>(options.paced, options.speed)),
      log_(std::make_unique<TAutoplayLog>(options.logPath, options.shotsDir)),
      context_(std::make_unique<TAutoplayContext>(TAutoplayContext{form, *pacing_, *log_, {}, options.playerName})),
      progress_(std::make_unique<TProgress>()) {
    context_->random.Seed(options.seed ^ 0x5EED7A11u);
    changedAt_ = form.clock.NowMs();
}

TAutoplay::~TAutoplay() = default;

void TAutoplay::Stop(TAutoplayOutcome outcome, const std::string& message) {
    outcome_ = outcome;
    message_ = message;
    // What was played is kept, as leaving the game from the main menu keeps it.
    form_.KeepEverything();
    log_->End(form_, outcome == TAutoplayOutcome::Finished ? "finished" : "stuck");
}

void TAutoplay::Frame() {
    if (outcome_ != TAutoplayOutcome::Playing) return;
    const uint64_t now = form_.clock.NowMs();
    log_->Frame(form_);
    if (form_.ScreenState != state_) {
        state_ = form_.ScreenState;
        context_->modeSince = now;
        if (state_ != ssMap) context_->timeRunningOut = false;
        if (!IsOverlayState(state_) && state_ != mode_) {
            // A new visit of a mode (or a screen): what was remembered of the last one goes.
            mode_ = state_;
            context_->sceneVisitStart = -1;
            context_->cakeMadeAt = 0;
            log_->Resources(form_, "screen");
        }
    }
    const TProgressMark mark = MarkOf(form_, mode_, campaignsDone_);
    if (!(mark == progress_->mark)) {
        progress_->mark = mark;
        changedAt_ = now;
    }
    if (now > changedAt_ + options_.stuckMs) {
        Stop(TAutoplayOutcome::Stuck, "no progress for " + std::to_string(options_.stuckMs / 1000) + " s in " +
                                          ScreenStateName(form_.ScreenState));
        return;
    }
    if (CampaignOver()) {
        log_->Resources(form_, "campaign");
        if (++campaignsDone_ >= options_.campaigns) {
            Stop(TAutoplayOutcome::Finished, "");
            return;
        }
        // The next campaign's peak is its own.
        ResetPeakMemory();
        context_->NewCampaign();
        context_->log.Note("new campaign");
    }
    // A short run ends on the map of the first level it is not to play.
    if (options_.levels > 0 && form_.ScreenState == ssMap && form_.CurrentLevelIndex >= options_.levels &&
        !form_.Fade.Running() && context_->Passed(context_->modeSince, 1000)) {
        log_->FirstSight(form_);
        Stop(TAutoplayOutcome::Finished, "");
        return;
    }
    pacing_->Run(form_, now);
    if (pacing_->Ready(now)) Decide();
}

bool TAutoplay::CampaignOver() const {
    if (!context_->gameEnded || form_.Fade.Running()) return false;
    // A time that did not get into the table leaves for the main menu instead.
    return form_.ScreenState == ssMainMenu ||
           (form_.ScreenState == ssHighscores && context_->Passed(context_->modeSince, HighscoresLookMs));
}

void TAutoplay::Decide() {
    TAutoplayContext& context = *context_;
    bool acted = false;
    switch (form_.ScreenState) {
    case ssLevel: acted = PlayScene(context); break;
    case ssMap: acted = PlayMap(context); break;
    case ssCookSchool: acted = PlayCookSchool(context); break;
    case ssExtraGame: acted = PlayPuzzle(context); break;
    default: acted = PlayScreen(context); break;
    }
    // A mode's first move shows it ready to play (the board filled, the tiles dealt).
    if (acted) log_->FirstSight(form_);
}

}  // namespace tortivane
