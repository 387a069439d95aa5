// Packing a game disk from the packer's window: 50 MB of materials as a project holds them
// (8-bit pictures, PNG pictures, wave sounds, compressed music), archived and copied into a
// destination folder, as the user waits for it after "Démarrer".
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <QApplication>

#include "TOV_RT/CorviaPng.h"
#include "bench/Goals.h"
#include "TOV_RT/Picture.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "platform/Heap.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/SaveFile.h"
#include "shell/ProjPack.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kMegabyte = 1 << 20;

fs::path gRoot;
// Sum of the bytes written through Add, which BM_PackGameDiskIntoFolder turns into its throughput.
// Files written by other means, such as the title and those of the editor folder, are not in it.
uint64_t gProjectBytes = 0;

void Add(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    SaveFile(file.string(), bytes);
    gProjectBytes += bytes.size();
}

// An 8-bit picture of runs of a few colours with some noise, as tile sets are.
Picture TilePicture(int32_t width, int32_t height, std::mt19937& random)
{
    Picture picture;
    // The casts keep the low eight bits, so the colour ramps wrap: entry 100 gets 300 in its
    // second component, stored as 44.
    for (int i = 0; i < 256; ++i)
        picture.Palette.push_back({uint8_t(i), uint8_t(i * 3), uint8_t(i * 7), 0});
    picture.SetFormat(width, height, 8);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t colour = 0;
        for (int32_t x = 0; x < width; ++x) {
            // A new base colour from 0 to 23 starts every 16 pixels, 30 runs on a line of 480.
            // About one pixel in eight is then raised by 0 to 2, so indexes stay at 25 or below,
            // well inside the palette.
            if (x % 16 == 0)
                colour = static_cast<uint8_t>(random() % 24);
            picture.ScanLine(y)[x] = static_cast<uint8_t>(random() % 8 == 0 ? colour + random() % 3 : colour);
        }
    }
    return picture;
}

// 16-bit mono PCM: a tone with noise.
std::string Wave(size_t bytes, std::mt19937& random)
{
    std::string data(bytes, '\0');
    for (size_t i = 0; i + 1 < bytes; i += 2) {
        // The sum is made in floating point, so negative halves of the tone survive the unsigned
        // random term. It stays between -8000 and 8511, which fits 16 bits.
        const auto sample = static_cast<int16_t>(8000 * std::sin(static_cast<double>(i) * 0.01) + random() % 512);
        data[i] = static_cast<char>(sample & 0xFF);
        data[i + 1] = static_cast<char>(sample >> 8);
    }
    return data;
}

// Random bytes barely compress, much like music that is compressed already.
std::string Noise(size_t bytes, std::mt19937& random)
{
    std::string data(bytes, '\0');
    for (char& c : data)
        c = static_cast<char>(random());
    return data;
}

// About 20 MB of BMP pictures, 2 MB of PNG pictures, 18 MB of waves, 10 MB of MP3 music.
void MakeProject()
{
    const fs::path project = gRoot / "Projets" / "Mon jeu";
    // The fixed seed gives the same project on every run. All the files draw from this one
    // generator, so adding or reordering them changes the contents of those that follow.
    std::mt19937 random(1);
    // Every material folder is created, even those that get no file below.
    for (std::string_view folder : MaterialFolders)
        fs::create_directories(project / folder);
    for (int i = 0; i < 40; ++i)
        Add(project / "ChipSet" / ("Tiles" + std::to_string(i) + ".bmp"),
            TilePicture(480, 1024, random).SaveToStream());
    for (int i = 0; i < 40; ++i)
        Add(project / "CharSet" / ("Hero" + std::to_string(i) + ".png"), WritePng(TilePicture(288, 1024, random)));
    for (int i = 0; i < 18; ++i)
        Add(project / "Sound" / ("Son" + std::to_string(i) + ".wav"), Wave(kMegabyte, random));
    for (int i = 0; i < 5; ++i)
        Add(project / "Music" / ("Theme" + std::to_string(i) + ".mp3"), Noise(2 * kMegabyte, random));
    Add(project / "TOV_RT.exe", Noise(600 * 1024, random));
    Add(project / "TOV_RT.zyd", Noise(200 * 1024, random));
    Add(project / "Map0001.zym", Noise(50 * 1024, random));
    WriteGameTitle(project.string() + "/", "Mon jeu");
    ProjectFolder = project.string() + "/";

    const fs::path editor = gRoot / "editor";
    fs::create_directories(editor);
    for (const char* file : {"Setup.exe.dat", "UNLHA32.DLL", "UNLHA32.TXT"})
        SaveFile((editor / file).string(), "stand-in");
    SetProgramFolder(editor.string());
    fs::create_directories(gRoot / "QEL");
    SetRuntimePackagePath((gRoot / "QEL").string());
}

void BM_PackGameDiskIntoFolder(benchmark::State& state)
{
    const fs::path disk = gRoot / "disque";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(disk);
        fs::create_directories(disk);
        TFormProjectPack form;
        // A new window for each pass: its result starts as rejected, so an earlier success can't
        // hide a failure.
        form.show();
        form.Destination = disk.string() + "/";
        state.ResumeTiming();
        // The result is read as soon as this returns, so the whole packing has to happen inside
        // the call.
        form.ButtonStartClick();
        if (form.result() != QDialog::Accepted)
            state.SkipWithError("the packing failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * gProjectBytes));
    state.counters["MB"] = static_cast<double>(gProjectBytes) / kMegabyte;
}
// Wall time counts what the user waits for, disk included, where CPU time would leave the waiting
// out.
BENCHMARK(BM_PackGameDiskIntoFolder)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    KeepHeapPages();
    std::string pattern = (fs::temp_directory_path() / "bench-projpack-XXXXXX").string();
    gRoot = mkdtemp(pattern.data());
    // Settings and the work folder stay inside the benchmark's own folder.
    setenv("TOVSTUDIO_REGISTRY", (gRoot / "registry.ini").c_str(), 1);
    // Set after the root's own path was taken from the system's temporary folder, so only later
    // temporary files land inside the root.
    setenv("TMPDIR", gRoot.c_str(), 1);
    // Qt picks its platform while QApplication is constructed, so this has to come first.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // Message boxes are answered with their default button, since nobody is there to close them.
    SetMessageBoxHandler([](const TMessageBoxRequest& request) { return DefaultMessageBoxButton(request.Flags); });
    MakeProject();
    const int result = goals::Run(argc, argv, {});
    fs::remove_all(gRoot);
    return result;
}
