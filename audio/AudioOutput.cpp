#include "audio/AudioOutput.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

#include <SDL.h>
#include <dlfcn.h>

#include "platform/Errors.h"
#include "platform/GlobalReset.h"

namespace {

// First frame of millisecond Ms: ceil(Ms * 44.1).
int64_t FirstFrameOfMs(int64_t ms) { return (ms * TAudioOutput::SampleRate + 999) / 1000; }

}  // namespace

void TAudioOutput::AddClient(TAudioClient* client)
{
    TAudioLock lock(*this);
    FClients.push_back(client);
}

void TAudioOutput::RemoveClient(TAudioClient* client)
{
    TAudioLock lock(*this);
    FClients.erase(std::remove(FClients.begin(), FClients.end(), client), FClients.end());
}

bool TAudioOutput::AnyClientBusy() const
{
    return std::any_of(FClients.begin(), FClients.end(), [](const TAudioClient* c) { return c->IsBusy(); });
}

bool TAudioOutput::Render(float* frames, int count)
{
    std::fill(frames, frames + 2 * static_cast<size_t>(count), 0.0f);
    if (!AnyClientBusy())
        return false;
    int done = 0;
    while (done < count) {
        if (FFramesRendered == FirstFrameOfMs(FNextTickMs)) {
            for (TAudioClient* client : FClients)
                client->Tick(FNextTickMs);
            ++FNextTickMs;
        }
        const int slice = static_cast<int>(
            std::min<int64_t>(count - done, FirstFrameOfMs(FNextTickMs) - FFramesRendered));
        for (TAudioClient* client : FClients)
            client->Mix(frames + 2 * static_cast<size_t>(done), slice);
        done += slice;
        FFramesRendered += slice;
    }
    for (int i = 0; i < 2 * count; ++i)
        frames[i] = std::clamp(frames[i], -1.0f, 1.0f);
    return true;
}

std::vector<float> TManualAudioOutput::RenderFrames(int count)
{
    std::vector<float> frames(2 * static_cast<size_t>(std::max(count, 0)));
    TAudioLock lock(*this);
    Render(frames.data(), std::max(count, 0));
    return frames;
}

std::vector<float> TManualAudioOutput::RenderUntil(int64_t ms)
{
    int64_t count;
    {
        TAudioLock lock(*this);
        count = FirstFrameOfMs(ms) - Frames();
    }
    return RenderFrames(static_cast<int>(std::max<int64_t>(count, 0)));
}

TDeviceAudioOutput::TDeviceAudioOutput(TDeviceOpener open, int closeAfterFrames)
    : FOpen(std::move(open)), FCloseAfterFrames(closeAfterFrames)
{
    FDevice = FOpen(*this);
    FThread = std::thread([this] { Run(); });
}

TDeviceAudioOutput::~TDeviceAudioOutput()
{
    {
        std::lock_guard lock(FMutex);
        FStopping = true;
    }
    FWake.notify_one();
    FThread.join();
    FDevice.reset();
}

void TDeviceAudioOutput::Unlock()
{
    if (!FRendering && !FFailed && AnyClientBusy())
        FWake.notify_one();
    FMutex.unlock();
}

void TDeviceAudioOutput::Pull(float* frames, int count)
{
    std::lock_guard lock(FMutex);
    if (!FRendering) {
        std::fill(frames, frames + 2 * static_cast<size_t>(count), 0.0f);
        return;
    }
    if (Render(frames, count))
        FSilentFrames = 0;
    else if ((FSilentFrames += count) >= FCloseAfterFrames)
        FWake.notify_one();
}

// Whether the thread has work: a device to close, or one to open.
bool TDeviceAudioOutput::Wanted() const
{
    return FDevice ? FSilentFrames >= FCloseAfterFrames : !FFailed && AnyClientBusy();
}

void TDeviceAudioOutput::Run()
{
    std::unique_lock lock(FMutex);
    for (;;) {
        FWake.wait(lock, [this] { return FStopping || Wanted(); });
        if (FStopping)
            return;
        if (FDevice && AnyClientBusy()) {
            // Started since the device's last pull: not silent after all.
            FSilentFrames = 0;
        } else if (FDevice) {
            FRendering = false;
            std::unique_ptr<TAudioDevice> device = std::move(FDevice);
            lock.unlock();
            device.reset();
            lock.lock();
        } else {
            FRendering = true;
            FSilentFrames = 0;
            lock.unlock();
            std::unique_ptr<TAudioDevice> device;
            try {
                device = FOpen(*this);
            } catch (const std::exception&) {
                SaySoundOff();
            }
            lock.lock();
            FDevice = std::move(device);
            FRendering = FDevice != nullptr;
            FFailed = !FDevice;
        }
    }
}

namespace {

std::atomic<bool> gSoundOffSaid = false;
const GlobalResetEntry kSoundOffReset([] { gSoundOffSaid = false; });

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// SDL's ALSA driver loads the ALSA library, which prints a line to stderr for every card and
// device it fails to find: a machine without sound got a dozen lines at each attempt. The
// library is loaded here first (SDL gets the same one) and its error output is dropped; the
// failure itself still reaches the caller through SDL.
void QuietAlsa()
{
    static const bool done = [] {
        if (void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
            using THandler = void (*)(const char*, int, const char*, int, const char*, ...);
            using TSetHandler = int (*)(THandler);
            if (auto set = reinterpret_cast<TSetHandler>(dlsym(library, "snd_lib_error_set_handler")))
                set(&IgnoreAlsaError);
            // Kept loaded: the handler must stay installed for as long as SDL uses the library.
        }
        return true;
    }();
    (void)done;
}

// SDL's initialisation and device calls are made from the outputs' threads, one at a time.
std::mutex& SdlMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The audio subsystem is started with each device and quit with it: its drivers run threads
// of their own (ALSA's looks for new cards ten times a second).
class TSdlAudioDevice : public TAudioDevice {
public:
    explicit TSdlAudioDevice(TDeviceAudioOutput& output)
    {
        std::lock_guard lock(SdlMutex());
        QuietAlsa();
        // SDL must leave SIGINT and SIGTERM to the program.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            const std::string error = SDL_GetError();
            SDL_TLSCleanup();
            throw Exception("Le son est indisponible : " + error);
        }
        SDL_AudioSpec wanted{};
        wanted.freq = TAudioOutput::SampleRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 2;
        wanted.samples = 1024;
        wanted.callback = &TSdlAudioDevice::Callback;
        wanted.userdata = &output;
        SDL_AudioSpec obtained{};
        FDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (FDevice == 0) {
            const std::string error = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            SDL_TLSCleanup();
            throw Exception("Le périphérique audio ne peut pas être ouvert : " + error);
        }
        SDL_PauseAudioDevice(FDevice, 0);
    }

    ~TSdlAudioDevice() override
    {
        std::lock_guard lock(SdlMutex());
        SDL_CloseAudioDevice(FDevice);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // SDL keeps its error text per thread, and frees it only for threads of its own.
        SDL_TLSCleanup();
    }

private:
    static void Callback(void* output, Uint8* stream, int length)
    {
        static_cast<TDeviceAudioOutput*>(output)->Pull(reinterpret_cast<float*>(stream),
                                                        length / static_cast<int>(2 * sizeof(float)));
    }

    SDL_AudioDeviceID FDevice = 0;
};

std::function<std::unique_ptr<TAudioOutput>()>& Opener()
{
    static std::function<std::unique_ptr<TAudioOutput>()> opener;
    return opener;
}

const GlobalResetEntry kAudioOutputReset([] { Opener() = nullptr; });

}  // namespace

std::unique_ptr<TAudioDevice> OpenSdlAudioDevice(TDeviceAudioOutput& output)
{
    return std::make_unique<TSdlAudioDevice>(output);
}

std::unique_ptr<TAudioOutput> OpenSdlAudioOutput() { return std::make_unique<TDeviceAudioOutput>(&OpenSdlAudioDevice); }

void SaySoundOff()
{
    if (!gSoundOffSaid.exchange(true))
        std::fprintf(stderr, "TovStudio : %s\n", SoundOffMessage);
}

std::unique_ptr<TAudioOutput> OpenAudioOutput()
{
    return Opener() ? Opener()() : OpenSdlAudioOutput();
}

void SetAudioOutputOpener(std::function<std::unique_ptr<TAudioOutput>()> opener)
{
    Opener() = std::move(opener);
}
