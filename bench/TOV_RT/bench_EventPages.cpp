// Encoding and decoding of event pages: 5000 pages of 200-line scripts, the size of a large
// project's map events.
//
// Each iteration builds tens of megabytes of fresh objects. On virtual machines where the first
// touch of memory is slow, that cost hides the code's: run with
// GLIBC_TUNABLES=glibc.malloc.top_pad=268435456 to let the allocator keep its pages.
#include <benchmark/benchmark.h>

#include "TOV_RT/ZD_Event.h"

namespace {

constexpr int kPages = 5000;
constexpr int kLinesPerPage = 200;

// A script of messages, branches and commands with a few parameters, as authors write them.
void FillScript(TZynEventScriptList& script, int seed)
{
    script.Clear();
    for (int i = 0; i < kLinesPerPage - 1; ++i) {
        TZynEventScriptLine line;
        switch ((seed + i) % 4) {
        case 0:
            line.Code = 10110;
            line.Text = "Bonjour, voyageur ! Le chemin vers le nord est dangereux.";
            break;
        case 1:
            line.Code = 12010;
            line.Indent = 1;
            line.Params = {0, seed % 5000 + 1, 0, 0, 1, 0};
            break;
        case 2:
            line.Code = 10220;
            line.Indent = 2;
            line.Params = {0, 12, 12, 0, 0, 100000 + i};
            break;
        default:
            line.Code = 10;
            line.Indent = 1;
            break;
        }
        script.Add(std::move(line));
    }
    script.Add(TZynEventScriptLine());
}

void MakePages(TZynEventPage& pages)
{
    pages.Reset(kPages);
    for (int i = 0; i < kPages; ++i) {
        TZynEventPageItem* page = pages.GetItem(i);
        page->CharSetName = "Villageois";
        page->CharIndex = i % 8;
        page->Condition.Flags = 1;
        page->Condition.SwitchAId = i + 1;
        FillScript(page->Commands, i);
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

}  // namespace

BENCHMARK(EncodePages)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodePages)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
