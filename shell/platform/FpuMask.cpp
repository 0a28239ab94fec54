/*
 * Masks floating-point exceptions for an object's lifetime: the constructor saves the control
 * state and the destructor restores it, while other compilers or processors get a version that
 * does nothing.
 */
#include "shell/platform/Platform.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace tortivane {
namespace {

// All six x87 exceptions masked, extended precision, round to nearest.
constexpr unsigned short MaskedControlWord = 0x133F;
constexpr unsigned MxcsrExceptionMasks = 0x1F80;

}  // namespace

#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))

TFpuMask::TFpuMask() {
    unsigned short control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    saved_ = control;
    asm volatile("fldcw %0" : : "m"(MaskedControlWord));
#if defined(__SSE__)
    savedMxcsr_ = _mm_getcsr();
    _mm_setcsr(savedMxcsr_ | MxcsrExceptionMasks);
#endif
}

TFpuMask::~TFpuMask() {
    const unsigned short control = static_cast<unsigned short>(saved_);
    // Flags raised while masked must be cleared first, or restoring an unmasking control word
    // would make a later x87 instruction trap.
    asm volatile("fclex");
    asm volatile("fldcw %0" : : "m"(control));
#if defined(__SSE__)
    _mm_setcsr(savedMxcsr_);
#endif
}

#else

TFpuMask::TFpuMask() { (void)MaskedControlWord; (void)MxcsrExceptionMasks; }
TFpuMask::~TFpuMask() = default;

#endif

}  // namespace tortivane
