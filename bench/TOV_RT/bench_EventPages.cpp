// Encoding and decoding of event pages: 5000 pages of 200-line scripts, the size of a large
// project's map events; and decoding a move route of 200,000 commands.
//
// Each iteration builds tens of megabytes of fresh objects. On virtual machines where the first
// touch of memory is slow, that cost hides the code's: run with
// GLIBC_TUNABLES=glibc.malloc.top_pad=268435456 to let the allocator keep its pages.
#include <benchmark/benchmark.h>

#include "TOV_RT/ZD_MoveRoute.h"
#include "bench/TOV_RT/ScriptFill.h"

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

void EncodePages(benchmark::State& state)
{
    TZynEventPage pages;
    MakePages(pages);
    size_t bytes = 0;
    for (auto _ : state) {
        TMemoryStream stream;
        pages.SaveToStream(stream);
        bytes += stream.Size();
        benchmark::DoNotOptimize(stream.Bytes().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void DecodePages(benchmark::State& state)
{
    TZynEventPage pages;
    MakePages(pages);
    const std::string bytes = Encoded(pages);
    size_t total = 0;
    for (auto _ : state) {
        TMemoryStream stream(bytes);
        TZynEventPage loaded;
        loaded.LoadFromStream(stream);
        total += bytes.size();
        benchmark::DoNotOptimize(loaded.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(total));
}

// Steps and turns mostly, with a switch, a graphic and a sound now and then.
std::string RouteCommands(int count)
{
    TZynMoveRoute route;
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
    return route.GetCommandData();
}

void DecodeRoute(benchmark::State& state)
{
    const std::string bytes = RouteCommands(200000);
    size_t total = 0;
    for (auto _ : state) {
        TZynMoveRoute route;
        route.SetCommandData(bytes);
        total += bytes.size();
        benchmark::DoNotOptimize(route.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(total));
}

}  // namespace

BENCHMARK(EncodePages)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodePages)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeRoute)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
