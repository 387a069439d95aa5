#pragma once
// The one sound device and the mixer that feeds it: 44.1 kHz stereo float. Players are clients
// of the output; the output calls every client's Tick once per millisecond of output (the
// players' timers) and then lets each client add its samples. Clients are changed only under
// the output's lock, which is the lock the device's render thread holds while rendering.
// While no client is busy the output renders silence without calling them, and its clock
// stands still.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TAudioClient {
public:
    virtual ~TAudioClient() = default;
    // Once per millisecond of output, before that millisecond is mixed. Now is Output.Now().
    virtual void Tick(int64_t now) = 0;
    // Adds Count stereo frames (interleaved left, right) into Frames.
    virtual void Mix(float* frames, int count) = 0;
    // Whether the client has anything to render or any timer work pending; read under the
    // lock. A client that cannot tell answers true: a wrong true costs only some rendering.
    virtual bool IsBusy() const = 0;
};

class TAudioOutput {
public:
    static constexpr int SampleRate = 44100;

    virtual ~TAudioOutput() = default;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;

    // Milliseconds of output rendered so far: the clock of every player.
    int64_t Now() const { return FFramesRendered * 1000 / SampleRate; }
    int64_t Frames() const { return FFramesRendered; }

    void AddClient(TAudioClient* client);
    void RemoveClient(TAudioClient* client);

protected:
    // Renders Count frames into Frames (overwritten); called with the lock held. Only silence
    // while no client is busy.
    void Render(float* frames, int count);

private:
    std::vector<TAudioClient*> FClients;
    int64_t FFramesRendered = 0;
    int64_t FNextTickMs = 0;
};

// Holds the output's lock for a scope.
class TAudioLock {
public:
    explicit TAudioLock(TAudioOutput& output) : FOutput(output) { FOutput.Lock(); }
    ~TAudioLock() { FOutput.Unlock(); }
    TAudioLock(const TAudioLock&) = delete;
    TAudioLock& operator=(const TAudioLock&) = delete;

private:
    TAudioOutput& FOutput;
};

// An output without a device: whoever owns it calls RenderFrames (tests, benchmarks).
class TManualAudioOutput : public TAudioOutput {
public:
    void Lock() override { FMutex.lock(); }
    void Unlock() override { FMutex.unlock(); }
    // Renders Count frames and answers them, interleaved.
    std::vector<float> RenderFrames(int count);
    // Renders up to the given millisecond of output.
    std::vector<float> RenderUntil(int64_t ms);

private:
    std::recursive_mutex FMutex;
};

// Opens the desktop's sound device through SDL (its default driver, or SDL_AUDIODRIVER).
// Raises Exception when no device can be opened.
std::unique_ptr<TAudioOutput> OpenSdlAudioOutput();

// What the audio engine opens: the SDL device unless another opener is installed (tests);
// an empty function restores the SDL device.
std::unique_ptr<TAudioOutput> OpenAudioOutput();
void SetAudioOutputOpener(std::function<std::unique_ptr<TAudioOutput>()> opener);
