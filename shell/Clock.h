// The one clock behind every timer: real (platform ticks) or virtual (the test driver's).
#pragma once

#include <cstdint>

namespace tortivane {

class TClock {
public:
    virtual ~TClock() = default;
    virtual uint64_t NowMs() const = 0;
    virtual bool IsVirtual() const = 0;
};

class TRealClock : public TClock {
public:
    uint64_t NowMs() const override;
    bool IsVirtual() const override { return false; }
};

class TVirtualClock : public TClock {
public:
    uint64_t NowMs() const override { return now_; }
    bool IsVirtual() const override { return true; }
    void Advance(uint64_t ms) { now_ += ms; }

private:
    uint64_t now_ = 1000;  // never 0: a last tick of 0 means "no frame yet"
};

}  // namespace tortivane
