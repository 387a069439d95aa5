// Picture decoding against libpng and raw zlib, and sheet drawing onto a board. After the runs
// it prints the goal of XYZ decoding beside its yardstick.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <map>
#include <memory>
#include <string>

#include "TOV_RT/CorviaPng.h"
#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/CorviaXyz.h"
#include "bench/Goals.h"
#include "platform/Heap.h"
#include "tests/TOV_RT/PictureFixtures.h"

namespace {

// A tile-set-like 8-bit picture: 16 x 16 cells of a few colours each, with some noise.
Picture TilePicture(int32_t width, int32_t height)
{
    Picture picture;
    for (int i = 0; i < 256; ++i)
        picture.Palette.push_back({uint8_t(i), uint8_t(i * 3), uint8_t(255 - i), 0});
    picture.SetFormat(width, height, 8);
    // The fixed seed gives the same noise, and so the same picture, on every run, which keeps the
    // figures of two runs comparable.
    uint32_t noise = 12345;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            noise = noise * 1103515245 + 12345;
            // At x = 17, y = 0 the cell is 1 * 7 % 40 = 7 and the shade 1 or 5, so the sample is
            // 43 or 47. The largest sample is 39 * 6 + 7 = 241, so the cast to a byte loses
            // nothing.
            const int cell = (x / 16 * 7 + y / 16 * 13) % 40;
            // Bit 20 is used because the low bits of such a generator repeat after a few steps.
            const int shade = ((x ^ y) & 3) + ((noise >> 20) & 1) * 4;
            picture.ScanLine(y)[x] = static_cast<uint8_t>(cell * 6 + shade);
        }
    return picture;
}

// Any side but 480 gets the large picture. The first call builds both, whichever is asked for.
const Picture& Sized(int64_t side)
{
    static const Picture small = TilePicture(480, 256);
    static const Picture large = TilePicture(2048, 2048);
    return side == 480 ? small : large;
}

// Encodes a size on its first request and keeps the bytes. A std::map doesn't move its entries, so
// a reference returned earlier stays valid when another size is added.
const std::string& PngOf(int64_t side)
{
    static std::map<int64_t, std::string> files;
    if (!files.count(side))
        files[side] = WritePng(Sized(side));
    return files[side];
}

const std::string& XyzOf(int64_t side)
{
    static std::map<int64_t, std::string> files;
    if (!files.count(side))
        files[side] = WriteXyz(Sized(side));
    return files[side];
}

void PngOurs(benchmark::State& state)
{
    // Fetched before the loop, so that making and encoding the picture stay out of the timing.
    const std::string& png = PngOf(state.range(0));
    for (auto _ : state) {
        // A new Picture each pass, so allocating and freeing its memory count in the time.
        Picture picture;
        ReadPng(png, picture);
        benchmark::DoNotOptimize(picture.ScanLine(0));
    }
}

void PngLibpng(benchmark::State& state)
{
    const std::string& png = PngOf(state.range(0));
    for (auto _ : state) {
        TPngImage image;
        if (!LibpngDecode(png, image))
            state.SkipWithError("libpng refused the file");
        benchmark::DoNotOptimize(image.Samples.data());
    }
}

void XyzOurs(benchmark::State& state)
{
    const std::string& xyz = XyzOf(state.range(0));
    for (auto _ : state) {
        Picture picture;
        ReadXyz(xyz, picture);
        benchmark::DoNotOptimize(picture.ScanLine(0));
    }
}

// zlib's own one-call inflate of the same stream into a buffer of its size, allocated as a C
// program would, without zeroing it first.
void XyzRawInflate(benchmark::State& state)
{
    const std::string& xyz = XyzOf(state.range(0));
    const Picture& source = Sized(state.range(0));
    // For side 480 this is 768 + 480 * 256 = 123,648 bytes; uncompress fails if the content is
    // larger.
    const size_t size = 768 + size_t(source.Width()) * source.Height();
    for (auto _ : state) {
        const auto content = std::make_unique_for_overwrite<Bytef[]>(size);
        // Set anew each pass, since uncompress reads the buffer's capacity from it and overwrites
        // it with the length written.
        uLongf length = size;
        // The zlib stream starts after the first 8 bytes of the file.
        if (uncompress(content.get(), &length, reinterpret_cast<const Bytef*>(xyz.data() + 8), xyz.size() - 8) != Z_OK)
            state.SkipWithError("zlib refused the stream");
        benchmark::DoNotOptimize(content.get());
    }
}

void DrawSheet(benchmark::State& state)
{
    TCorviaSheet sheet;
    sheet.SetSize(480, 256);
    sheet.LoadFromBitmap(Sized(480), {0, 0});
    sheet.Transparent = true;
    sheet.Opacity = static_cast<int32_t>(state.range(0));
    TCorviaBoard board;
    board.SetSize(480, 256);
    // The board isn't cleared between passes, so each draws over the result of the one before.
    for (auto _ : state) {
        board.DrawSheet(0, 0, sheet, sheet.GetBoundsRect());
        benchmark::DoNotOptimize(board.GetBits());
    }
}

BENCHMARK(PngOurs)->Arg(480)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(PngLibpng)->Arg(480)->Arg(2048)->Unit(benchmark::kMillisecond);
// The argument becomes part of the name, as in "XyzOurs/480", and PictureGoals finds the figures
// by it; an ArgName here would change the name and lose the goal.
BENCHMARK(XyzOurs)->Arg(480)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(XyzRawInflate)->Arg(480)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawSheet)->ArgName("opacity")->Arg(255)->Arg(128)->Unit(benchmark::kMicrosecond);

using goals::Printed;
using goals::TGoalReporter;

// PNG decoding has no goal: its times stand beside libpng's in the report.
void PictureGoals(const TGoalReporter& figures)
{
    for (const std::string size : {"480", "2048"}) {
        const goals::TFigure* ours = figures.Find("XyzOurs/" + size);
        const goals::TFigure* zlib = figures.Find("XyzRawInflate/" + size);
        // A run filtered to other benchmarks lacks one of the figures, and its goal is then left
        // out.
        if (!ours || !zlib)
            continue;
        const double ratio = ours->Seconds / zlib->Seconds;
        TGoalReporter::Line("XYZ decode, " + size + " wide", Printed("%.3f ms", ours->Seconds * 1e3) + Printed(" (%.2fx)", ratio),
                            Printed("zlib's uncompress %.3f ms", zlib->Seconds * 1e3), "<= 1.0x", ratio <= 1.0);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Comes before the benchmarks so that memory freed by one pass serves the next, without being
    // faulted in again.
    KeepHeapPages();
    return goals::Run(argc, argv, {PictureGoals});
}
