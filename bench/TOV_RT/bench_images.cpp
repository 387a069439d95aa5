// Picture decoding against libpng and raw zlib, and sheet drawing onto a board. After the runs
// it prints our PNG and XYZ decoding times as ratios of the yardsticks'.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <map>
#include <string>

#include "TOV_RT/CorviaPng.h"
#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/CorviaXyz.h"
#include "tests/TOV_RT/PictureFixtures.h"

namespace {

// A tile-set-like 8-bit picture: 16 x 16 cells of a few colours each, with some noise.
Picture TilePicture(int32_t width, int32_t height)
{
    Picture picture;
    for (int i = 0; i < 256; ++i)
        picture.Palette.push_back({uint8_t(i), uint8_t(i * 3), uint8_t(255 - i), 0});
    picture.SetFormat(width, height, 8);
    uint32_t noise = 12345;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            noise = noise * 1103515245 + 12345;
            const int cell = (x / 16 * 7 + y / 16 * 13) % 40;
            const int shade = ((x ^ y) & 3) + ((noise >> 20) & 1) * 4;
            picture.ScanLine(y)[x] = static_cast<uint8_t>(cell * 6 + shade);
        }
    return picture;
}

const Picture& Sized(int64_t side)
{
    static const Picture small = TilePicture(480, 256);
    static const Picture large = TilePicture(2048, 2048);
    return side == 480 ? small : large;
}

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
    const std::string& png = PngOf(state.range(0));
    for (auto _ : state) {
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

void XyzRawInflate(benchmark::State& state)
{
    const std::string& xyz = XyzOf(state.range(0));
    const Picture& source = Sized(state.range(0));
    for (auto _ : state) {
        std::vector<uint8_t> content(768 + size_t(source.Width()) * source.Height());
        uLongf length = content.size();
        uncompress(content.data(), &length, reinterpret_cast<const Bytef*>(xyz.data() + 8), xyz.size() - 8);
        benchmark::DoNotOptimize(content.data());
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
    for (auto _ : state) {
        board.DrawSheet(0, 0, sheet, sheet.GetBoundsRect());
        benchmark::DoNotOptimize(board.GetBits());
    }
}

BENCHMARK(PngOurs)->Arg(480)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(PngLibpng)->Arg(480)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(XyzOurs)->Arg(480)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(XyzRawInflate)->Arg(480)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawSheet)->ArgName("opacity")->Arg(255)->Arg(128)->Unit(benchmark::kMicrosecond);

// The console report, then each of our decoders' time over its yardstick's.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // With repetitions the median stands for the runs.
        for (const Run& run : runs)
            if (!run.error_occurred &&
                (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
                FTimes[run.run_name.str()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char* size : {"480", "2048"}) {
            // No goal is set for PNG: the ratio is shown for what it is.
            Ratio("PNG", std::string("PngOurs/") + size, std::string("PngLibpng/") + size, 0);
            Ratio("XYZ", std::string("XyzOurs/") + size, std::string("XyzRawInflate/") + size, 1.0);
        }
    }

private:
    // Goal 0: none set.
    void Ratio(const char* what, const std::string& ours, const std::string& yardstick, double goal)
    {
        if (!FTimes.count(ours) || !FTimes.count(yardstick))
            return;
        const double ratio = FTimes[ours] / FTimes[yardstick];
        if (goal > 0)
            std::printf("%s %s: %.2fx %s (goal <= %.1fx: %s)\n", what, ours.c_str(), ratio, yardstick.c_str(), goal,
                        ratio <= goal ? "met" : "NOT MET");
        else
            std::printf("%s %s: %.2fx %s (no goal set)\n", what, ours.c_str(), ratio, yardstick.c_str());
    }

    std::map<std::string, double> FTimes;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
