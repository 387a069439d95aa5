// Loading and saving the database file: 5000 records in every table and 500 common events of
// 200 lines, each record with the kind of content authors give it.
//
// Counters: FileMB is the file's size; PeakMB the most heap the operation held at once beyond
// what was held before it; HeldMB what it still holds at its end, the tables it read;
// Allocations the blocks it took. After the
// runs the goals are printed, each figure beside its yardstick.
#include <benchmark/benchmark.h>

#include "bench/FreshProcess.h"
#include "bench/TOV_RT/ScriptFill.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <new>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "platform/Heap.h"
#include "platform/Paths.h"
#include "platform/SaveFile.h"

// The heap's growth while one operation runs, for the peak counters: blocks taken add their
// size, blocks given back (whenever they were taken) subtract it. Off while timing.
namespace {

bool gCounting = false;
int64_t gHeld = 0;
int64_t gPeak = 0;
int64_t gAllocations = 0;

void* Allocate(size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    if (gCounting) {
        gHeld += static_cast<int64_t>(malloc_usable_size(block));
        gPeak = std::max(gPeak, gHeld);
        ++gAllocations;
    }
    return block;
}

void Release(void* block)
{
    if (gCounting && block)
        gHeld -= static_cast<int64_t>(malloc_usable_size(block));
    std::free(block);
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, size_t) noexcept { Release(block); }
void operator delete[](void* block, size_t) noexcept { Release(block); }

namespace {

constexpr int32_t kRecords = 5000;
constexpr int32_t kCommonEvents = 500;
constexpr int32_t kLinesPerEvent = 200;
constexpr int32_t kArrayEntries = 20;

std::string NameOf(const char* kind, int32_t i) { return std::string(kind) + " n°" + std::to_string(i); }

void FillRanks(TZynStateAttributeItem& record, int32_t seed)
{
    record.SetConditionCount(kArrayEntries);
    record.SetAttributeCount(kArrayEntries);
    for (int32_t id = 1; id <= kArrayEntries; ++id) {
        record.SetCondition(id, (id + seed) % 5);
        record.SetAttribute(id, (id * 3 + seed) % 5);
    }
}

// Fills the database's tables.
void Generate()
{
    for (TCatalog* list : std::initializer_list<TCatalog*>{
             DBPlayer, DBSkill, DBItem, DBMonster, DBMonGroup, DBGround, DBAttrib, DBStatus,
             DBAnimation, DBChipSet, DBSwitch, DBVariable, DBJob, DBAnimation2})
        list->Reset(kRecords);
    DBCommonEvent->Reset(kCommonEvents);
    DBSystem->FormatVersion = 2003;
    for (int32_t i = 0; i < kRecords; ++i) {
        TZynPlayerItem* hero = DBPlayer->GetItem(i);
        hero->Name = NameOf("Héros", i);
        hero->CharSetName = "Aventuriers";
        hero->CharIndex = i % 8;
        for (int32_t level = 1; level <= 99; ++level)
            for (int32_t kind = 0; kind < 6; ++kind)
                hero->SetParameter(kind, level, level * (kind + 3) + i % 50);
        hero->Learning->Reset(8);
        FillRanks(*hero, i);

        TZynJobItem* job = DBJob->GetItem(i);
        job->Name = NameOf("Classe", i);
        for (int32_t level = 1; level <= 99; ++level)
            job->SetParameter(0, level, level * 12);
        FillRanks(*job, i + 1);

        TZynSkillItem* skill = DBSkill->GetItem(i);
        skill->Name = NameOf("Sort", i);
        skill->Description = "Inflige des dégâts de feu à un ennemi.";
        skill->Cost = i % 60;
        skill->Sound.Name = "Feu";
        skill->Animations->Reset(8);

        TZynItemItem* item = DBItem->GetItem(i);
        item->Name = NameOf("Epée", i);
        item->Description = "Une lame forgée dans les montagnes du nord.";
        item->Kind = 1;
        item->Price = i * 10;
        item->SetUsableCount(kArrayEntries);
        item->SetClassUsableCount(kArrayEntries);
        item->Animations->Reset(8);

        TZynMonsterItem* monster = DBMonster->GetItem(i);
        monster->Name = NameOf("Slime", i);
        monster->PictureName = "Slime";
        monster->MaxHP = 100 + i;
        monster->Actions->Reset(4);
        FillRanks(*monster, i + 2);

        TZynMonGroupItem* group = DBMonGroup->GetItem(i);
        group->Name = NameOf("Groupe", i);
        group->Members->Reset(3);
        group->SetTerrainCount(kArrayEntries);

        DBGround->GetItem(i)->Name = NameOf("Terrain", i);
        DBAttrib->GetItem(i)->Name = NameOf("Feu", i);
        DBStatus->GetItem(i)->Name = NameOf("Poison", i);
        DBSwitch->GetItem(i)->Name = NameOf("Interrupteur", i);
        DBVariable->GetItem(i)->Name = NameOf("Variable", i);

        TZynChipSetItem* chipSet = DBChipSet->GetItem(i);
        chipSet->Name = NameOf("Chipset", i);
        chipSet->PictureName = "Monde";
        for (int32_t tile = 0; tile < TZynChipSetItem::kLowerTiles; ++tile)
            chipSet->SetTerrain(tile, tile % 7 + 1);

        TZynAnimationItem* animation = DBAnimation->GetItem(i);
        animation->Name = NameOf("Coup", i);
        animation->PictureName = "Impact";
        animation->Timings->Reset(2);
        for (int32_t frame = 0; frame < animation->GetFrameCount(); ++frame) {
            TZynAnimationCell& cells = *animation->Frames->GetItem(frame)->Cells;
            cells.Reset(3);
            for (int32_t cell = 0; cell < 3; ++cell) {
                cells.GetItem(cell)->Section = frame % 25;
                cells.GetItem(cell)->X = cell * 20 - 20;
            }
        }

        TZynAnimation2Item* animation2 = DBAnimation2->GetItem(i);
        animation2->Name = NameOf("Combattant", i);
        for (int32_t pose = 0; pose < TZynAnimation2Item::kPoseCount; ++pose)
            animation2->Poses->GetItem(pose)->PictureName = "Guerrier";
    }
    for (int32_t i = 0; i < kCommonEvents; ++i) {
        TZynCommonEventItem* event = DBCommonEvent->GetItem(i);
        event->Name = NameOf("Evènement", i);
        FillScript(event->Commands, i, kLinesPerEvent, "Bienvenue à l'auberge ! Une chambre pour la nuit ?");
    }
}

std::string FileName() { return GetTempFolder() + "bench_TOV_RT.zyd"; }

// The database with its file written once; every benchmark starts from it.
TZynDataBase& DataBase()
{
    static TZynDataBase* database = [] {
        auto* made = new TZynDataBase;
        Generate();
        made->SaveToFile(FileName());
        return made;
    }();
    return *database;
}

double FileMB() { return std::filesystem::file_size(FileName()) / 1e6; }

// Runs one operation and reports its peak heap, and what it holds at its end, beyond what was
// held before it.
template <class TOperation>
void MeasurePeak(benchmark::State& state, TOperation operation)
{
    gHeld = gPeak = gAllocations = 0;
    gCounting = true;
    operation();
    gCounting = false;
    state.counters["PeakMB"] = gPeak / 1e6;
    state.counters["HeldMB"] = gHeld / 1e6;
    state.counters["Allocations"] = static_cast<double>(gAllocations);
}

// The project closed and opened again, outside the time measured.
void ReopenUntimed(benchmark::State& state, TZynDataBase& database, const std::string& fileName)
{
    state.PauseTiming();
    database.Reset();
    database.LoadFromFile(fileName);
    state.ResumeTiming();
}

// Opening a project: the database was reset when the previous project closed.
void LoadFile(benchmark::State& state)
{
    TZynDataBase& database = DataBase();
    const std::string fileName = FileName();
    for (auto _ : state) {
        state.PauseTiming();
        database.Reset();
        state.ResumeTiming();
        database.LoadFromFile(fileName);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileMB() * 1e6));
    state.counters["FileMB"] = FileMB();
    database.Reset();
    MeasurePeak(state, [&] { database.LoadFromFile(fileName); });
}

// Opening a project as the first thing a fresh process does (the editor's start).
double LoadOnce(const std::string& fileName)
{
    const auto start = std::chrono::steady_clock::now();
    TZynDataBase database;
    database.LoadFromFile(fileName);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void LoadFileInFreshProcess(benchmark::State& state)
{
    DataBase();
    for (auto _ : state)
        state.SetIterationTime(fresh::TimeInFreshProcess("load", FileName()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileMB() * 1e6));
}

// The cold yardstick: the file's bytes read into a buffer by a fresh process.
double ReadOnce(const std::string& fileName)
{
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ReadWholeFile(fileName, kAnyFileSize));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ReadBytesInFreshProcess(benchmark::State& state)
{
    DataBase();
    for (auto _ : state)
        state.SetIterationTime(fresh::TimeInFreshProcess("read", FileName()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileMB() * 1e6));
}

// A file that another program rewrote: the whole database is freed, then read.
void ReloadChangedFile(benchmark::State& state)
{
    TZynDataBase& database = DataBase();
    const std::string fileName = FileName();
    database.LoadFromFile(fileName);
    for (auto _ : state) {
        database.FileAge = -1;
        database.LoadFromFile(fileName);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileMB() * 1e6));
    database.FileAge = -1;
    MeasurePeak(state, [&] { database.LoadFromFile(fileName); });
}

// Closing the database window: the unchanged file is read again, each list's records given back
// as they were stored.
void ReloadUnchangedFile(benchmark::State& state)
{
    TZynDataBase& database = DataBase();
    const std::string fileName = FileName();
    database.LoadFromFile(fileName);
    for (auto _ : state)
        database.LoadFromFile(fileName);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileMB() * 1e6));
    MeasurePeak(state, [&] { database.LoadFromFile(fileName); });
}

// Closing the database window inside the editor, the project's file: unchanged, rewritten by
// another program, or saved with one hero renamed (what OK does before it closes).
enum class TClosing { Unchanged, Changed, AfterSave };

void CloseDataBaseWindow(benchmark::State& state, TClosing closing)
{
    TZynDataBase& database = DataBase();
    const std::filesystem::path project = GetTempFolder() + "bench_TOV_RT";
    std::filesystem::create_directories(project);
    std::filesystem::copy_file(FileName(), project / "TOV_RT.zyd", std::filesystem::copy_options::overwrite_existing);
    ProjectFolder = project.string() + "/";
    SetInsideEditor(true);
    database.LoadFromProject();
    int32_t renamed = 0;
    for (auto _ : state) {
        if (closing == TClosing::Changed) {
            database.FileAge = -1;
        } else if (closing == TClosing::AfterSave) {
            state.PauseTiming();
            DBPlayer->GetItem(0)->Name = NameOf("Héros", ++renamed);
            database.SaveToFile(ProjectFolder + "TOV_RT.zyd");
            state.ResumeTiming();
        }
        if (!database.ReloadFromProject())
            state.SkipWithError("the file did not read");
    }
    SetInsideEditor(false);
    ProjectFolder.clear();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileMB() * 1e6));
}

// Every record decoded and every animation marked changed, as after editing them all.
void TouchEveryRecord()
{
    for (TCatalog* list : std::initializer_list<TCatalog*>{
             DBPlayer, DBSkill, DBItem, DBMonster, DBMonGroup, DBGround, DBAttrib, DBStatus,
             DBAnimation, DBChipSet, DBSwitch, DBVariable, DBCommonEvent, DBJob, DBAnimation2})
        for (int32_t i = 0; i < list->Count(); ++i)
            list->GetItem(i);
    for (int32_t i = 0; i < DBAnimation->Count(); ++i)
        DBAnimation->GetItem(i)->Modified = true;
}

// Decoding every record of the opened file, as pages and the player reach them; HeldMB is what
// the tables hold once opened and decoded whole.
void DecodeEveryRecord(benchmark::State& state)
{
    TZynDataBase& database = DataBase();
    const std::string fileName = FileName();
    for (auto _ : state) {
        ReopenUntimed(state, database, fileName);
        TouchEveryRecord();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileMB() * 1e6));
    state.counters["FileMB"] = FileMB();
    database.Reset();
    MeasurePeak(state, [&] {
        database.LoadFromFile(fileName);
        TouchEveryRecord();
    });
}

// Encoding into memory, every record encoded afresh.
void EncodeDataBase(benchmark::State& state)
{
    TZynDataBase& database = DataBase();
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TouchEveryRecord();
        state.ResumeTiming();
        TMemoryStream stream;
        database.SaveToStream(stream);
        bytes += stream.Size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

// Writing the file, through the temporary file and its flush to the disk; every record
// encoded afresh.
void SaveFile(benchmark::State& state)
{
    TZynDataBase& database = DataBase();
    const std::string fileName = FileName();
    for (auto _ : state) {
        state.PauseTiming();
        TouchEveryRecord();
        state.ResumeTiming();
        database.SaveToFile(fileName);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileMB() * 1e6));
    state.counters["FileMB"] = FileMB();
    MeasurePeak(state, [&] { database.SaveToFile(fileName); });
}

// The first save after opening the project, nothing edited: records never reached are decoded
// and encoded again (their encoding may follow other tables).
void SaveOpenedFile(benchmark::State& state)
{
    TZynDataBase& database = DataBase();
    const std::string fileName = FileName();
    for (auto _ : state) {
        ReopenUntimed(state, database, fileName);
        database.SaveToFile(fileName);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileMB() * 1e6));
}

// The saves after that one: records found to encode to their own bytes are copied.
void SaveOpenedFileAgain(benchmark::State& state)
{
    TZynDataBase& database = DataBase();
    const std::string fileName = FileName();
    database.Reset();
    database.LoadFromFile(fileName);
    database.SaveToFile(fileName);
    for (auto _ : state)
        database.SaveToFile(fileName);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileMB() * 1e6));
}

// "Nb max" on a table whose ids index arrays that other records keep, in the opened file: the
// count cut to Kept records, then grown back, the time measured. Cut by two, no record's array
// reaches past the records kept; cut to ten, every record of the tables that keep one changes.
void GrowCountBack(benchmark::State& state, TCatalog* (*table)(), int32_t kept)
{
    TZynDataBase& database = DataBase();
    const std::string fileName = FileName();
    for (auto _ : state) {
        ReopenUntimed(state, database, fileName);
        state.PauseTiming();
        TCatalog& list = *table();
        const int32_t count = list.Count();
        list.SetCount(kept < 0 ? count + kept : kept);
        state.ResumeTiming();
        list.SetCount(count);
    }
}

TCatalog* Heroes() { return DBPlayer; }
TCatalog* States() { return DBStatus; }

// Decoding every record, the first save and the helper's save of the same bytes as the first
// thing a fresh process does after opening the file: the heap not yet grown.
double SecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double DecodeOnce(const std::string& fileName)
{
    TZynDataBase database;
    database.LoadFromFile(fileName);
    return SecondsOf(TouchEveryRecord);
}

double SaveOnce(const std::string& fileName)
{
    TZynDataBase database;
    database.LoadFromFile(fileName);
    return SecondsOf([&] { database.SaveToFile(fileName); });
}

double SaveBytesOnce(const std::string& fileName)
{
    const std::string bytes = ReadWholeFile(fileName, kAnyFileSize).value();
    return SecondsOf([&] { ::SaveFile(fileName, bytes); });
}

void InFreshProcess(benchmark::State& state, const char* run)
{
    DataBase();
    for (auto _ : state)
        state.SetIterationTime(fresh::TimeInFreshProcess(run, FileName()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileMB() * 1e6));
}

// The yardsticks: reading the file's bytes, and writing them through the save-file helper.
void ReadBytes(benchmark::State& state)
{
    DataBase();
    const std::string fileName = FileName();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadWholeFile(fileName, kAnyFileSize));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileMB() * 1e6));
}

void SaveBytes(benchmark::State& state)
{
    DataBase();
    const std::string fileName = FileName();
    const std::string bytes = ReadWholeFile(fileName, kAnyFileSize).value();
    for (auto _ : state)
        ::SaveFile(fileName, bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

BENCHMARK(ReadBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadBytesInFreshProcess)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFileInFreshProcess)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ReloadChangedFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ReloadUnchangedFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CloseDataBaseWindow, unchanged, TClosing::Unchanged)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CloseDataBaseWindow, changed, TClosing::Changed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CloseDataBaseWindow, after_save, TClosing::AfterSave)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeEveryRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeDataBase)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveFile)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SaveOpenedFile)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SaveOpenedFileAgain)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SaveBytes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GrowCountBack, heroes_cut_by_two, &Heroes, -2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GrowCountBack, heroes_cut_to_ten, &Heroes, 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GrowCountBack, states_cut_by_two, &States, -2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GrowCountBack, states_cut_to_ten, &States, 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(InFreshProcess, DecodeEveryRecord, "decode")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(InFreshProcess, SaveOpenedFile, "save")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(InFreshProcess, SaveBytes, "savebytes")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

namespace {

using goals::Printed;
using goals::TGoalReporter;

void LoadGoals(const TGoalReporter& figures)
{
    const goals::TFigure* cold = figures.Find("LoadFileInFreshProcess");
    const goals::TFigure* coldRead = figures.Find("ReadBytesInFreshProcess");
    if (cold && coldRead)
        TGoalReporter::Line("database load, cold", Printed("%.0f ms", cold->Seconds * 1e3),
                            Printed("reading its bytes %.1f ms", coldRead->Seconds * 1e3), "<= 100 ms",
                            cold->Seconds <= 0.1);
    const goals::TFigure* warm = figures.Find("LoadFile");
    const goals::TFigure* read = figures.Find("ReadBytes");
    if (warm && read) {
        const double ratio = warm->Seconds / read->Seconds;
        TGoalReporter::Line("database load, warm",
                            Printed("%.1f ms", warm->Seconds * 1e3) + Printed(" (%.0f MB/s)", warm->MBPerSecond()),
                            Printed("reading its bytes %.1f ms", read->Seconds * 1e3) + Printed(" (%.1fx)", ratio),
                            "<= 10x reading, >= 400 MB/s", ratio <= 10 && warm->MBPerSecond() >= 400);
    }
    if (warm) {
        const double file = warm->Counter("FileMB");
        const double peak = warm->Counter("PeakMB");
        TGoalReporter::Line("peak heap while loading", Printed("+%.0f MB", peak) + Printed(" (%.1fx the file)", peak / file),
                            Printed("the file %.1f MB", file), "<= 2x the file + 20 MB", peak <= 2 * file + 20);
    }
    if (const goals::TFigure* decoded = figures.Find("DecodeEveryRecord")) {
        const double file = decoded->Counter("FileMB");
        const double held = decoded->Counter("HeldMB");
        TGoalReporter::Line("every record decoded",
                            Printed("+%.0f MB", held) + Printed(" (%.1fx the file)", held / file),
                            Printed("the file %.1f MB", file) + Printed(", %.0fk allocations", decoded->Counter("Allocations") / 1e3),
                            "<= 2x the file + 20 MB", held <= 2 * file + 20);
    }
    const goals::TFigure* save = figures.Find("SaveFile");
    const goals::TFigure* helper = figures.Find("SaveBytes");
    if (save && helper) {
        const double ratio = save->Seconds / helper->Seconds;
        TGoalReporter::Line("database save with fsync",
                            Printed("%.0f ms", save->Seconds * 1e3) + Printed(" (%.0f MB/s)", save->MBPerSecond()),
                            Printed("its bytes saved %.0f ms", helper->Seconds * 1e3) + Printed(" (%.1fx)", ratio),
                            ">= 300 MB/s, <= 2x the helper", save->MBPerSecond() >= 300 && ratio <= 2);
    }
    const goals::TFigure* coldSave = figures.Find("InFreshProcess/SaveOpenedFile");
    const goals::TFigure* coldHelper = figures.Find("InFreshProcess/SaveBytes");
    if (coldSave && coldHelper) {
        const double ratio = coldSave->Seconds / coldHelper->Seconds;
        TGoalReporter::Line("first save, fresh process", Printed("%.0f ms", coldSave->Seconds * 1e3),
                            Printed("its bytes saved %.0f ms", coldHelper->Seconds * 1e3) + Printed(" (%.1fx)", ratio),
                            "<= 2x the helper", ratio <= 2);
    }
    if (const goals::TFigure* coldDecode = figures.Find("InFreshProcess/DecodeEveryRecord"))
        if (coldRead)
            TGoalReporter::Figure("every record decoded, fresh process", Printed("%.0f ms", coldDecode->Seconds * 1e3),
                                  Printed("reading its bytes %.1f ms", coldRead->Seconds * 1e3) +
                                      Printed(" (%.1fx)", coldDecode->Seconds / coldRead->Seconds));
    for (const char* name : {"SaveOpenedFile", "SaveOpenedFileAgain"}) {
        const goals::TFigure* opened = figures.Find(name);
        if (!opened || !helper)
            continue;
        const double ratio = opened->Seconds / helper->Seconds;
        TGoalReporter::Line(std::string(name) == "SaveOpenedFile" ? "first save after opening" : "next saves",
                            Printed("%.0f ms", opened->Seconds * 1e3) + Printed(" (%.0f MB/s)", opened->MBPerSecond()),
                            Printed("its bytes saved %.0f ms", helper->Seconds * 1e3) + Printed(" (%.1fx)", ratio),
                            ">= 300 MB/s, <= 2x the helper", opened->MBPerSecond() >= 300 && ratio <= 2);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    KeepHeapPages();
    return fresh::Main(argc, argv,
                       {{"load", &LoadOnce}, {"read", &ReadOnce}, {"decode", &DecodeOnce}, {"save", &SaveOnce},
                        {"savebytes", &SaveBytesOnce}},
                       {&LoadGoals});
}
