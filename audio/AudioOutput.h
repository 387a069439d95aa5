#pragma once
// The one sound device and the mixer that feeds it: 44.1 kHz stereo float. Players are clients
// of the output; the output calls every client's Tick once per millisecond of output (the
// players' timers) and then lets each client add its samples. Clients are changed only under
// the output's lock, which is the lock the device's render thread holds while rendering.
// While no client is busy the output renders silence without calling them, and its clock
// stands still.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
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
    // while no client is busy; answers whether one was.
    bool Render(float* frames, int count);
    bool AnyClientBusy() const;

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

// A sound device that pulls frames from its output (TDeviceAudioOutput::Pull) from its
// creation on; its destruction returns once its last pull has returned.
class TAudioDevice {
public:
    virtual ~TAudioDevice() = default;
};

// An output whose device is open only while something may sound: a device left running
// costs its thread's wake-ups even when it plays silence. The first device is opened by the
// constructor; once a device has played CloseAfterFrames of silence in a row it is closed, and
// a client that becomes busy afterwards (seen when the lock is released) has a new one opened.
// A thread of the output's own opens and closes, so that neither a caller nor the device's
// thread waits for it and no device closes itself; between the two it waits on a condition
// variable. While the device closes it plays silence and the clock stands still, so a sound
// started meanwhile begins on the next device. A device that fails to reopen leaves the
// output silent and is not tried again.
class TDeviceAudioOutput final : public TAudioOutput {
public:
    using TDeviceOpener = std::function<std::unique_ptr<TAudioDevice>(TDeviceAudioOutput&)>;
    static constexpr int DefaultCloseAfterFrames = SampleRate * 3 / 2;

    // Raises what Open raises for the first device.
    explicit TDeviceAudioOutput(TDeviceOpener open, int closeAfterFrames = DefaultCloseAfterFrames);
    ~TDeviceAudioOutput() override;

    void Lock() override { FMutex.lock(); }
    void Unlock() override;
    // The device's callback: Count frames (interleaved) into Frames.
    void Pull(float* frames, int count);

private:
    bool Wanted() const;
    void Run();

    const TDeviceOpener FOpen;
    const int FCloseAfterFrames;
    std::recursive_mutex FMutex;
    std::condition_variable_any FWake;
    bool FRendering = true;  // false from the decision to close until the next device opens
    bool FFailed = false;
    bool FStopping = false;
    int64_t FSilentFrames = 0;
    std::thread FThread;
    std::unique_ptr<TAudioDevice> FDevice;  // destroyed first: its pulls use the members above
};

// The desktop's sound device through SDL (its default driver, or SDL_AUDIODRIVER), pulling
// from Output. Raises Exception when it cannot be opened.
std::unique_ptr<TAudioDevice> OpenSdlAudioDevice(TDeviceAudioOutput& output);

// An output on the SDL device. Raises Exception when no device can be opened.
std::unique_ptr<TAudioOutput> OpenSdlAudioOutput();

// Says once a run, on stderr, that the sound is off for want of a device.
inline constexpr char SoundOffMessage[] = "Aucun périphérique audio n'a pu être ouvert : le son est désactivé.";
void SaySoundOff();

// What the audio engine opens: the SDL device unless another opener is installed (tests);
// an empty function restores the SDL device.
std::unique_ptr<TAudioOutput> OpenAudioOutput();
void SetAudioOutputOpener(std::function<std::unique_ptr<TAudioOutput>()> opener);
