// wdata\config.ini reader: any bytes read without crashing, an invalid result says why,
// and a valid one keeps to the limits the reader promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "promo/PromoConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tortivane;
    // Names that start with "x" exist, so inputs can reach past the file name lines.
    const TPromoConfig config = ParsePromoConfig(std::string_view(reinterpret_cast<const char*>(data), size),
                                                 [](const std::string& name) { return !name.empty() && name[0] == 'x'; });
    if (!config.valid) {
        if (config.problem.empty()) std::abort();
        return 0;
    }
    if (config.buttons.empty() || config.buttons.size() > size_t(MaxPromoButtons)) std::abort();
    if (!config.buttons.back().isExit) std::abort();
    for (const TPromoButtonConfig& button : config.buttons) {
        if (button.normalRect.width < 0 || button.normalRect.width > MaxPromoSize) std::abort();
        if (button.normalRect.height < 0 || button.normalRect.height > MaxPromoSize) std::abort();
    }
    if (config.countdownSeconds < 0 || config.countdownSeconds > MaxPromoSeconds) std::abort();
    if ((config.countdownColor >> 24) != 0xFF) std::abort();
    return 0;
}
