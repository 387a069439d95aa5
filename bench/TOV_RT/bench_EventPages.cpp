// Encoding and decoding of event pages: 5000 pages of 200-line scripts, the size of a large
// project's map events; and a move route of 200,000 commands. Decoding is timed alone (the copy
// of the input and the freeing of the result are not), warm and as the first thing a fresh
// process does; the goals are printed after the runs, each beside the same bytes written alone
// (piecewise into a stream for encoding, copied into fresh memory for decoding). Lines and
// commands are decoded when first reached, so decoding and then reaching every one is timed
// too, and so is saving what was loaded and never reached. The heap keeps its pages as in the
// editor, so each iteration's tens of megabytes of fresh objects reuse memory already touched.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>

#include "TOV_RT/ZD_MoveRoute.h"
#include "bench/FreshProcess.h"
#include "bench/TOV_RT/ScriptFill.h"
#include "platform/Heap.h"
#include "platform/Paths.h"
#include "platform/SaveFile.h"

namespace {

constexpr int kPages = 5000;
constexpr int kLinesPerPage = 200;

// A script of messages, branches and commands with a few parameters, as authors write them.
void MakePages(TZynEventPage& pages)
{
    pages.Reset(kPages);
    for (int i = 0; i < kPages; ++i) {
        TZynEventPageItem* page = pages.GetItem(i);
        page->CharSetName = "Villageois";
        page->CharIndex = i % 8;
        page->Condition.Flags = 1;
        page->Condition.SwitchAId = i + 1;
        FillScript(page->Commands, i, kLinesPerPage, "Bonjour, voyageur ! Le chemin vers le nord est dangereux.");
    }
}

std::string Encoded(TZynEventPage& pages)
{
    TMemoryStream stream;
    pages.SaveToStream(stream);
    return stream.TakeBytes();
}

void TimeEncodePages(benchmark::State& state, TZynEventPage& pages)
{
    size_t bytes = 0;
    for (auto _ : state) {
        TMemoryStream stream;
        pages.SaveToStream(stream);
        bytes += stream.Size();
        benchmark::DoNotOptimize(stream.Bytes().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void EncodePages(benchmark::State& state)
{
    TZynEventPage pages;
    MakePages(pages);
    TimeEncodePages(state, pages);
}

// The yardstick of encoding: the same bytes written into a fresh stream, a page's worth at a
// time, as any encoder writes them.
void WritePageBytes(benchmark::State& state)
{
    TZynEventPage pages;
    MakePages(pages);
    const std::string bytes = Encoded(pages);
    const size_t piece = bytes.size() / kPages;
    size_t total = 0;
    for (auto _ : state) {
        TMemoryStream stream;
        for (size_t at = 0; at < bytes.size(); at += piece)
            stream.Write(bytes.data() + at, std::min(piece, bytes.size() - at));
        total += stream.Size();
        benchmark::DoNotOptimize(stream.Bytes().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(total));
}

// Every line of every page, so that each is decoded.
int64_t ReachLines(const TZynEventPage& pages)
{
    int64_t sum = 0;
    for (int32_t i = 0; i < pages.Count(); ++i) {
        const TZynEventScriptList& lines = pages.GetItem(i)->Commands;
        for (int32_t k = 0; k < lines.Count(); ++k)
            sum += lines.GetLine(k)->Code;
    }
    return sum;
}

void TimeDecodePages(benchmark::State& state, bool reachLines)
{
    TZynEventPage pages;
    MakePages(pages);
    const std::string bytes = Encoded(pages);
    size_t total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto stream = std::make_unique<TMemoryStream>(bytes);
        auto loaded = std::make_unique<TZynEventPage>();
        state.ResumeTiming();
        loaded->LoadFromStream(*stream);
        if (reachLines)
            benchmark::DoNotOptimize(ReachLines(*loaded));
        state.PauseTiming();
        benchmark::DoNotOptimize(loaded->Count());
        loaded.reset();
        stream.reset();
        state.ResumeTiming();
        total += bytes.size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(total));
}

void DecodePages(benchmark::State& state) { TimeDecodePages(state, false); }
void DecodePagesAndReachLines(benchmark::State& state) { TimeDecodePages(state, true); }

// Saving pages as they were loaded, no line reached.
void EncodeLoadedPages(benchmark::State& state)
{
    TZynEventPage made;
    MakePages(made);
    TMemoryStream bytes(Encoded(made));
    TZynEventPage pages;
    pages.LoadFromStream(bytes);
    TimeEncodePages(state, pages);
}

// Steps and turns mostly, with a switch, a graphic and a sound now and then.
void MakeRoute(TZynMoveRoute& route, int count)
{
    for (int i = 0; i < count; ++i) {
        auto command = std::make_unique<TZynMoveRouteItem>();
        command->Code = i % 50 == 0 ? 32 + (i / 50) % 4 : i % 12;
        command->SwitchId = i % 500 + 1;
        command->GraphicName = "Villageois";
        command->SoundName = "Pas";
        command->SoundVolume = 100;
        command->SoundTempo = 100;
        command->SoundBalance = 50;
        route.Add(std::move(command));
    }
}

std::string RouteCommands(int count)
{
    TZynMoveRoute route;
    MakeRoute(route, count);
    return route.GetCommandData();
}

constexpr int kRouteCommands = 200000;

int64_t ReachCommands(const TZynMoveRoute& route)
{
    int64_t sum = 0;
    for (const TZynMoveRouteItem* command : route.Commands)
        sum += command->Code;
    return sum;
}

void TimeDecodeRoute(benchmark::State& state, bool reachCommands)
{
    const std::string bytes = RouteCommands(kRouteCommands);
    size_t total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto route = std::make_unique<TZynMoveRoute>();
        state.ResumeTiming();
        route->SetCommandData(bytes);
        if (reachCommands)
            benchmark::DoNotOptimize(ReachCommands(*route));
        state.PauseTiming();
        benchmark::DoNotOptimize(route->Count());
        route.reset();
        state.ResumeTiming();
        total += bytes.size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(total));
}

void DecodeRoute(benchmark::State& state) { TimeDecodeRoute(state, false); }
void DecodeRouteAndReachCommands(benchmark::State& state) { TimeDecodeRoute(state, true); }

void EncodeRoute(benchmark::State& state)
{
    TZynMoveRoute route;
    MakeRoute(route, kRouteCommands);
    size_t total = 0;
    for (auto _ : state) {
        const std::string bytes = route.GetCommandData();
        total += bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(total));
}

// The cold figures: the encoded bytes are written to a file once; a fresh process reads them,
// then decodes them once, timed.
std::string PagesFile() { return GetTempFolder() + "bench_EventPages.bin"; }
std::string RouteFile() { return GetTempFolder() + "bench_EventRoute.bin"; }

const std::string& WrittenPages()
{
    static const std::string bytes = [] {
        TZynEventPage pages;
        MakePages(pages);
        std::string encoded = Encoded(pages);
        SaveFile(PagesFile(), encoded);
        return encoded;
    }();
    return bytes;
}

const std::string& WrittenRoute()
{
    static const std::string bytes = [] {
        std::string encoded = RouteCommands(kRouteCommands);
        SaveFile(RouteFile(), encoded);
        return encoded;
    }();
    return bytes;
}

// The yardstick of decoding: the bytes copied once into fresh memory, the least a decode writes.
void TimeCopy(benchmark::State& state, const std::string& bytes)
{
    for (auto _ : state) {
        std::string copy = bytes;
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void CopyPageBytes(benchmark::State& state) { TimeCopy(state, WrittenPages()); }
void CopyRouteBytes(benchmark::State& state) { TimeCopy(state, WrittenRoute()); }

double CopyOnce(const std::string& fileName)
{
    const std::string bytes = ReadWholeFile(fileName, kAnyFileSize).value();
    const auto start = std::chrono::steady_clock::now();
    std::string copy = bytes;
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return spent.count();
}

template <bool ReachEveryLine>
double DecodePagesOnce(const std::string& fileName)
{
    TMemoryStream stream(ReadWholeFile(fileName, kAnyFileSize).value());
    const auto start = std::chrono::steady_clock::now();
    TZynEventPage loaded;
    loaded.LoadFromStream(stream);
    if (ReachEveryLine)
        benchmark::DoNotOptimize(ReachLines(loaded));
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(loaded.Count());
    return spent.count();
}

template <bool ReachEveryCommand>
double DecodeRouteOnce(const std::string& fileName)
{
    const std::string bytes = ReadWholeFile(fileName, kAnyFileSize).value();
    const auto start = std::chrono::steady_clock::now();
    TZynMoveRoute route;
    route.SetCommandData(bytes);
    if (ReachEveryCommand)
        benchmark::DoNotOptimize(ReachCommands(route));
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(route.Count());
    return spent.count();
}

void TimeFreshDecode(benchmark::State& state, const char* run, const std::string& fileName, size_t size)
{
    for (auto _ : state)
        state.SetIterationTime(fresh::TimeInFreshProcess(run, fileName));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void CopyPagesInFreshProcess(benchmark::State& state)
{
    TimeFreshDecode(state, "copy", PagesFile(), WrittenPages().size());
}

void CopyRouteInFreshProcess(benchmark::State& state)
{
    TimeFreshDecode(state, "copy", RouteFile(), WrittenRoute().size());
}

void DecodePagesInFreshProcess(benchmark::State& state)
{
    TimeFreshDecode(state, "pages", PagesFile(), WrittenPages().size());
}

void DecodePagesAndReachLinesInFreshProcess(benchmark::State& state)
{
    TimeFreshDecode(state, "pages-reach", PagesFile(), WrittenPages().size());
}

void DecodeRouteInFreshProcess(benchmark::State& state)
{
    TimeFreshDecode(state, "route", RouteFile(), WrittenRoute().size());
}

void DecodeRouteAndReachCommandsInFreshProcess(benchmark::State& state)
{
    TimeFreshDecode(state, "route-reach", RouteFile(), WrittenRoute().size());
}

// The yardstick is another benchmark of the same run: its time beside the figure's.
void SpeedGoal(const goals::TGoalReporter& figures, const char* what, const char* name,
               const char* yardstick)
{
    const goals::TFigure* figure = figures.Find(name);
    if (!figure)
        return;
    std::string beside = goals::Printed("%.1f ms a pass", figure->Seconds * 1e3);
    if (const goals::TFigure* other = figures.Find(yardstick))
        beside += goals::Printed(", bytes alone %.1f", other->Seconds * 1e3);
    goals::TGoalReporter::Line(what, goals::Printed("%.0f MB/s", figure->MBPerSecond()), beside, ">= 300 MB/s",
                               figure->MBPerSecond() >= 300);
}

void Goals(const goals::TGoalReporter& figures)
{
    struct TRow {
        const char* What;
        const char* Name;
        const char* Yardstick;
    };
    static const TRow rows[] = {
        {"event pages encode", "EncodePages", "WritePageBytes"},
        {"event pages encode, as loaded", "EncodeLoadedPages", "WritePageBytes"},
        {"event pages decode, warm", "DecodePages", "CopyPageBytes"},
        {"event pages decode, cold", "DecodePagesInFreshProcess", "CopyPagesInFreshProcess"},
        {"pages decode + every line, warm", "DecodePagesAndReachLines", "CopyPageBytes"},
        {"pages decode + every line, cold", "DecodePagesAndReachLinesInFreshProcess", "CopyPagesInFreshProcess"},
        {"move route encode", "EncodeRoute", "CopyRouteBytes"},
        {"move route decode, warm", "DecodeRoute", "CopyRouteBytes"},
        {"move route decode, cold", "DecodeRouteInFreshProcess", "CopyRouteInFreshProcess"},
        {"route decode + every command, warm", "DecodeRouteAndReachCommands", "CopyRouteBytes"},
        {"route decode + every command, cold", "DecodeRouteAndReachCommandsInFreshProcess",
         "CopyRouteInFreshProcess"},
    };
    for (const TRow& row : rows)
        SpeedGoal(figures, row.What, row.Name, row.Yardstick);
}

}  // namespace

BENCHMARK(EncodePages)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeLoadedPages)->Unit(benchmark::kMillisecond);
BENCHMARK(WritePageBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyPageBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyPagesInFreshProcess)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodePages)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodePagesInFreshProcess)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodePagesAndReachLines)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodePagesAndReachLinesInFreshProcess)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeRoute)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyRouteBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyRouteInFreshProcess)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeRoute)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeRouteInFreshProcess)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeRouteAndReachCommands)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeRouteAndReachCommandsInFreshProcess)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    KeepHeapPages();
    return fresh::Main(argc, argv,
                       {{"copy", &CopyOnce},
                       {"pages", &DecodePagesOnce<false>},
                        {"pages-reach", &DecodePagesOnce<true>},
                        {"route", &DecodeRouteOnce<false>},
                        {"route-reach", &DecodeRouteOnce<true>}},
                       {&Goals});
}
