// The heaviest particle moment of the game: the renovation's fireworks, one of ex_1.pss
// to ex_5.pss started every 0.1 s at a random point, updated and drawn at 100 frames a
// second on the headless software renderer. Prints frame-time percentiles against the
// 10 ms frame budget, and the particles drawn per millisecond by the game's Draw against
// a naive draw (one rotated-sprite call per particle, no culling) of the same frames.
// A second phase starts a firework every frame until the manager is full.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "particles/XParticles.h"
#include "shell/formats/Archive.h"
#include "shell/util/Random.h"
#include "shell/platform/Device.h"
#include "shell/platform/Images.h"
#include "shell/platform/Platform.h"

using namespace tortivane;
using bench::CpuMs;
using bench::Percentile;

namespace {

constexpr float FrameSeconds = 0.01f;
constexpr double BudgetMs = 10.0;

// One call per particle, every particle, as a first attempt would draw them.
void NaiveDraw(TAsphyreCanvas& canvas, const TXParticleManager& manager) {
    for (int s = 0; s < manager.SystemCount(); ++s) {
        const TXParticleSystem& system = *manager.GetSystem(s);
        for (int i = 0; i < system.ParticleCount(); ++i) {
            const TXParticle& q = system.Particle(i);
            uint32_t colour = 0;
            for (int c = 0; c < 4; ++c) colour |= uint32_t(std::clamp(std::lround(q.colour[c]), 0L, 255L)) << (8 * c);
            canvas.DrawRotate(system.Image, int(std::lround(q.pattern)), q.x, q.y, q.angle, q.scale, q.scale, colour,
                              system.Params.drawEffect);
        }
    }
}

struct TPhase {
    std::vector<double> update, frame, naiveFrame, emptyFrame;
    double particles = 0, drawMs = 0, naiveMs = 0;
    int peakSystems = 0, peakParticles = 0;
};

class TBench {
public:
    bool Open() {
        if (!PlatformInit(true)) return false;
        device_.headless = true;
        if (!device_.Initialize()) return false;
        const std::string folder = std::string(TORT_GAMEDIR) + "/data/";
        data_.SetFileName(folder + "data.fgg");
        gdata_.SetFileName(folder + "gdata.fgg");
        if (!data_.Open() || !gdata_.Open() || !images_.LoadFromArchive(data_) || images_.Count() <= 9) return false;
        background_ = images_.Find("back_menu");
        return true;
    }

    // Runs `frames` frames, starting a firework whenever `spawnDue` says so.
    template <typename SpawnDue>
    TPhase Run(int frames, int warmup, SpawnDue spawnDue) {
        TXParticleManager manager(device_.Canvas(), images_.Item(9));
        manager.LoadAll(data_);
        manager.LoadAll(gdata_);
        TRandom random;
        random.Seed(2024);
        TPhase phase;
        for (int frame = 0; frame < frames; ++frame) {
            if (spawnDue(frame, manager)) {
                const std::string name = "ex_" + std::to_string(1 + random.Next(5)) + ".pss";
                const float x = float(random.Next(650)), y = float(random.Next(600));
                manager.SpawnByName(name, {x, y});
            }
            const double start = CpuMs();
            manager.Update(FrameSeconds);
            const double updateMs = CpuMs() - start;
            const double drawMs = RenderMs([&] { manager.Draw(); });
            const double naiveMs = RenderMs([&] { NaiveDraw(device_.Canvas(), manager); });
            const double emptyMs = RenderMs([] {});
            phase.peakSystems = std::max(phase.peakSystems, manager.SystemCount());
            phase.peakParticles = std::max(phase.peakParticles, manager.LiveParticles());
            if (frame < warmup) continue;
            phase.update.push_back(updateMs);
            phase.frame.push_back(updateMs + drawMs);
            phase.naiveFrame.push_back(updateMs + naiveMs);
            phase.emptyFrame.push_back(emptyMs);
            phase.particles += manager.LiveParticles();
            phase.drawMs += drawMs - emptyMs;
            phase.naiveMs += naiveMs - emptyMs;
        }
        return phase;
    }

private:
    // The whole frame on the renderer: background, the particles, present (the software
    // renderer rasterises at present).
    template <typename Draw>
    double RenderMs(Draw draw) {
        const double start = CpuMs();
        device_.onRender = [&] {
            if (background_ != nullptr) device_.Canvas().Draw(background_, 0, 0, 0, fxNone);
            draw();
        };
        device_.Render(0xFF000000);
        device_.Present();
        return CpuMs() - start;
    }

    TAsphyreDevice device_;
    TAsphyreImages images_;
    TASDb data_, gdata_;
    TAsphyreImage* background_ = nullptr;
};

void Report(const char* title, const TPhase& phase) {
    std::printf("\n%s\n", title);
    std::printf("  peak systems %d, peak live particles %d, frames measured %zu\n", phase.peakSystems,
                phase.peakParticles, phase.frame.size());
    std::printf("  background frame alone (clear, picture, present): median %.2f ms\n",
                Percentile(phase.emptyFrame, 50));
    std::printf("  update alone:                 median %.3f ms  p95 %.3f ms\n", Percentile(phase.update, 50),
                Percentile(phase.update, 95));
    std::printf("  frame, game Draw:             median %.2f ms  p95 %.2f ms  max %.2f ms  (budget %.0f ms: %s)\n",
                Percentile(phase.frame, 50), Percentile(phase.frame, 95),
                *std::max_element(phase.frame.begin(), phase.frame.end()), BudgetMs,
                Percentile(phase.frame, 95) <= BudgetMs ? "held" : "MISSED");
    std::printf("  frame, naive draw:            median %.2f ms  p95 %.2f ms\n", Percentile(phase.naiveFrame, 50),
                Percentile(phase.naiveFrame, 95));
    const double perMs = phase.drawMs > 0 ? phase.particles / phase.drawMs : 0;
    const double naivePerMs = phase.naiveMs > 0 ? phase.particles / phase.naiveMs : 0;
    std::printf("  particles drawn per ms (over the background frame): game %.0f, naive %.0f, ratio %.2f\n", perMs,
                naivePerMs, naivePerMs > 0 ? perMs / naivePerMs : 0.0);
}

}  // namespace

int main() {
    TBench bench;
    if (!bench.Open()) {
        std::fprintf(stderr, "bench_particles: cannot open the headless device or the game folder %s\n", TORT_GAMEDIR);
        return 1;
    }
    std::printf("bench_particles: fireworks at 100 frames a second on the headless software renderer\n"
                "(times are this thread's CPU time: one core's work per frame)\n");
    // 20 s of the game's moment: a firework every 0.1 s (every 10th frame); the first
    // 2 s fill the screen and are not counted.
    const TPhase game = bench.Run(2000, 200, [](int frame, const TXParticleManager&) { return frame % 10 == 0; });
    Report("renovation fireworks (a firework every 0.1 s)", game);
    // Beyond the game: a firework every frame, so the manager reaches its 100 systems.
    const TPhase full = bench.Run(600, 150, [](int, const TXParticleManager&) { return true; });
    Report("stress: a firework every frame, manager full", full);
    PlatformQuit();
    return 0;
}
