// The autoplay's checkpoints, one JSON object a line, for whoever checks a campaign
// afterwards: each level reached, each scene visit with its count before and after, each
// renovation completed, each cake with the cakes then on the shelf, the autoplay's own
// choices (misses, advice, leaving for the menu, the time let run out), and every save:
// each new Config.cfg is kept beside the log as LOG.save-NNN.cfg. With a screenshot
// folder, the first sight of each play mode in each level is kept (see FirstSight).
#pragma once

#include <cstdint>
#include <fstream>
#include <set>
#include <string>

namespace tortivane {

class TForm1;
class TJsonWriter;

class TAutoplayLog {
public:
    // Either may be empty: no log, no screenshots.
    TAutoplayLog(std::string path, std::string shotsDir);

    // Every frame: the checkpoints of the state as it is now.
    void Frame(TForm1& form);
    // The autoplay's own choice, named.
    void Note(const std::string& event);
    // The map of a level has settled: the level's checkpoint.
    void LevelOnMap(TForm1& form);
    // The autoplay makes a move in a play mode: the first in each level (each scene) is kept as a
    // screenshot, level-NN-map.png, level-NN-scene-S.png, level-NN-cookschool.png,
    // level-NN-renovation.png.
    void FirstSight(TForm1& form);
    // What a long run watches for growth, as an event of this name: the pictures loaded,
    // the sprites and particle systems alive, the device textures held, the resident
    // memory now and at its peak, the heap in use and the part of it that holds the sound
    // effects decoded so far (each on its first play).
    void Resources(TForm1& form, const char* event);
    // The run is over: the highscores as they stand, the hooks used; a last screenshot.
    void End(TForm1& form, const std::string& outcome);
    int Saves() const { return saves_; }

private:
    void Write(TJsonWriter& json);
    void CheckSave(TForm1& form);
    void ModeChanged(TForm1& form, uint8_t mode);
    void Screenshot(TForm1& form, const std::string& name);

    std::string path_, shotsDir_;
    std::ofstream out_;
    uint64_t now_ = 0;
    int level_ = -1;
    uint8_t state_ = 0, mode_ = 0;
    int lastLevel_ = -1;
    std::set<std::string> shotsTaken_;
    int sceneBefore_ = -1, sceneAfter_ = -1, sceneIndex_ = -1, sceneLevel_ = -1;
    bool renovationLogged_ = false, cakeLogged_ = false;
    std::string lastConfig_;
    int saves_ = 0;
};

}  // namespace tortivane
