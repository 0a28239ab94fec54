// The sound device as the game's sound tables use it: streams opened from files and
// played on channels. Effects are read into memory when opened, decoded on their first
// play and mixed on 64 channels; a music stream plays alone, read from its file as it
// goes. Volumes use the 0..255 scale.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace tortivane {

class TAudioOutput {
public:
    virtual ~TAudioOutput() = default;
    // A handle above 0, or 0 when the file cannot be opened or there is no device.
    virtual int OpenStream(const std::string& path, bool music) = 0;
    // Plays from the beginning; returns the channel, or -1 when nothing plays.
    virtual int PlayStream(int stream) = 0;
    // Stops the stream if it is still playing (its channel may since serve another).
    virtual void StopStream(int stream) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    virtual void SetVolume(int channel, int volume) = 0;
    // Position of a playing music stream in milliseconds.
    virtual int StreamPosition(int stream) const = 0;
    virtual void SetStreamPosition(int stream, int positionMs) = 0;
    // Bytes of sound effects decoded so far: each effect is decoded on its first play and
    // kept, so this grows until every effect has been heard once.
    virtual size_t DecodedBytes() const { return 0; }
};

// The mixer on the default device (SDL's dummy driver in headless runs): 44100 Hz, 64
// channels. When the device cannot be opened every stream fails to open, so playing is
// silent and nothing is reported.
std::unique_ptr<TAudioOutput> OpenAudioOutput();

// The mixer's own volume scale is 0..128.
int MixerVolume(int volume);

}  // namespace tortivane
