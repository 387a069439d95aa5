// Packing a game disk: 50 MB of materials as a project holds them, through the archiver's
// entry, as the game-disk packer calls it. Pictures and sounds of their own formats pack
// well; PNG, MP3 and movies are already compressed and end up stored.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/Goals.h"
#include "platform/Heap.h"
#include "platform/unlha/Unlha.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kMegabyte = 1 << 20;

void Write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// An 8-bit picture of 16 x 16 tiles: runs of a few colours with some noise.
std::string Picture(size_t size, std::mt19937& random)
{
    std::string bytes(size, '\0');
    uint8_t colour = 0;
    for (size_t i = 0; i < size; ++i) {
        if (i % 16 == 0)
            colour = static_cast<uint8_t>(random() % 24);
        bytes[i] = static_cast<char>(random() % 8 == 0 ? colour + random() % 3 : colour);
    }
    return bytes;
}

// 16-bit sound: a tone with noise.
std::string Sound(size_t size, std::mt19937& random)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i + 1 < size; i += 2) {
        const auto sample = static_cast<int16_t>(8000 * std::sin(static_cast<double>(i) * 0.01) + random() % 512);
        bytes[i] = static_cast<char>(sample & 0xFF);
        bytes[i + 1] = static_cast<char>(sample >> 8);
    }
    return bytes;
}

std::string Compressed(size_t size, std::mt19937& random)
{
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

struct TProject {
    fs::path Folder;
    fs::path Response;
    uint64_t Bytes = 0;
};

// 20 MB of pictures, 15 MB of sounds, 15 MB of compressed materials.
const TProject& Project()
{
    static const TProject project = [] {
        TProject made;
        std::string pattern = (fs::temp_directory_path() / "bench-unlha-XXXXXX").string();
        made.Folder = mkdtemp(pattern.data());
        std::mt19937 random(1);
        auto add = [&](const std::string& name, const std::string& bytes) {
            Write(made.Folder / "project" / name, bytes);
            made.Bytes += bytes.size();
        };
        for (int i = 0; i < 80; ++i)
            add("ChipSet/chipset" + std::to_string(i) + ".bmp", Picture(kMegabyte / 4, random));
        for (int i = 0; i < 15; ++i)
            add("Sound/sound" + std::to_string(i) + ".wav", Sound(kMegabyte, random));
        for (int i = 0; i < 5; ++i)
            add("Music/music" + std::to_string(i) + ".mp3", Compressed(3 * kMegabyte, random));
        made.Response = made.Folder / "Response.lst";
        std::string lines = "\"";
        lines += (made.Folder / "project").string();
        lines += "/\"\r\nChipSet\r\nSound\r\nMusic\r\n";
        Write(made.Response, lines);
        return made;
    }();
    return project;
}

void BM_PackGameDisk(benchmark::State& state)
{
    const TProject& project = Project();
    const fs::path archive = project.Folder / "game.lzh";
    const std::string command = "a -+ -r2 -d \"" + archive.string() + "\" @\"" + project.Response.string() + "\"";
    for (auto _ : state) {
        fs::remove(archive);
        if (Unlha(nullptr, command.c_str(), nullptr, 0) != 0)
            state.SkipWithError("the archiver failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * project.Bytes));
    state.counters["ratio"] = static_cast<double>(fs::file_size(archive)) / static_cast<double>(project.Bytes);
}
BENCHMARK(BM_PackGameDisk)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    KeepHeapPages();
    const int result = goals::Run(argc, argv, {});
    fs::remove_all(Project().Folder);
    return result;
}
