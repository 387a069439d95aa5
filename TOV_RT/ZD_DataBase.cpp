#include "TOV_RT/ZD_DataBase.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "TOV_RT/FileBounds.h"
#include "TOV_RT/HelperUtils.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_IdArrays.h"
#include "platform/Errors.h"
#include "platform/Hourglass.h"
#include "platform/InputFile.h"
#include "platform/SaveFile.h"

TZynPlayer* DBPlayer = nullptr;
TZynDataBase* DBDataBase = nullptr;
TZynSkill* DBSkill = nullptr;
TZynItem* DBItem = nullptr;
TZynMonster* DBMonster = nullptr;
TZynMonGroup* DBMonGroup = nullptr;
TZynGround* DBGround = nullptr;
TZynAttrib* DBAttrib = nullptr;
TZynStatus* DBStatus = nullptr;
TZynAnimation* DBAnimation = nullptr;
TZynChipSet* DBChipSet = nullptr;
TZynVocabulary* DBVocabulary = nullptr;
TZynSystem* DBSystem = nullptr;
TZynSwitch* DBSwitch = nullptr;
TZynVariable* DBVariable = nullptr;
TZynCommonEvent* DBCommonEvent = nullptr;
TZynJob* DBJob = nullptr;
TZynAnimation2* DBAnimation2 = nullptr;
TZynBattle* DBBattle = nullptr;

namespace {

constexpr const char* kZDDataBaseSignature = "ZynDataBase";
constexpr const char* kFileName = "TOV_RT.zyd";
constexpr int32_t kFirstChunk = 11;
constexpr int32_t kLastChunk = 32;
constexpr int32_t kCurrentFormat = 2003;
// The earlier edition's files end after the common events.
constexpr int32_t kLastEarlierEditionChunk = 25;

constexpr const char* kConvertQuestion =
    "Les données du projet seront converties du format Tovrel Classic au format Tovrel Studio. "
    "Cette opération ne peut pas être inversée. Pour plus de sécurité, il est conseillé de faire "
    "d'abord une sauvegarde de votre dossier de projet. Etes-vous sûr(e) de vouloir procéder?";
constexpr const char* kIncompleteQuestion =
    "La base de données du projet n'a pas pu être lue en entier. L'enregistrer remplacerait le "
    "fichier TOV_RT.zyd du projet par des données incomplètes. Voulez-vous vraiment le "
    "remplacer ?";
constexpr const char* kNotSaved = "Les données n'ont pas pu être compilées.";

// The material folders that the earlier edition did not have.
constexpr const char* kNewMaterialFolders[] = {"Battle2", "BattleCharSet", "BattleWeapon", "Frame",
                                               "System2"};

[[noreturn]] void ReadFailed(const std::string& fileName, int error)
{
    throw Exception("Impossible de lire le fichier « " + fileName + " » : " + SystemErrorText(error) +
                    ".");
}

// Why reading the file failed, from inside the handler of the error.
std::string LoadFailure(const std::string& fileName)
{
    try {
        throw;
    } catch (const EReadError&) {
        return "Le fichier « " + fileName + " » est incomplet ou endommagé.";
    } catch (const std::exception& error) {
        return ExceptionMessage(error);
    }
}

struct TFileStamp {
    int64_t Size;
    int64_t Age;
};

// None when the file cannot be seen.
std::optional<TFileStamp> FindStamp(const std::string& fileName)
{
    struct stat st;
    if (stat(fileName.c_str(), &st) != 0)
        return std::nullopt;
    return TFileStamp{static_cast<int64_t>(st.st_size),
                      static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

TFileStamp StampOf(const std::string& fileName)
{
    const std::optional<TFileStamp> stamp = FindStamp(fileName);
    if (!stamp)
        ReadFailed(fileName, errno);
    return *stamp;
}

// The whole file's bytes, which the tables keep while they hold records not decoded yet.
std::string ReadDataBaseFile(const std::string& fileName, uint64_t maxSize)
{
    std::optional<std::string> bytes = ReadSignedFile(fileName, kZDDataBaseSignature, maxSize);
    if (!bytes)
        ReadFailed(fileName, ENOENT);
    return std::move(*bytes);
}

// A file of the project under whatever case it exists there, else the exact name.
std::string ProjectFile(const std::string& name)
{
    TOV_ASSERT(!ProjectFolder.empty());
    const std::string path = ProjectFolder + name;
    return ResolvePath(path).value_or(path);
}

bool IsFolder(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

// The hourglass while a long operation runs inside the editor.
class TEditorHourglass {
public:
    TEditorHourglass()
    {
        if (InsideEditor())
            FHourglass.emplace();
    }

private:
    std::optional<THourglass> FHourglass;
};

}  // namespace

TZynDataBase::TZynDataBase()
{
    TOV_ASSERT(!DBPlayer);  // one database at a time
    DBPlayer = (FPlayer = std::make_unique<TZynPlayer>()).get();
    DBSkill = (FSkill = std::make_unique<TZynSkill>()).get();
    DBItem = (FItem = std::make_unique<TZynItem>()).get();
    DBMonster = (FMonster = std::make_unique<TZynMonster>()).get();
    DBMonGroup = (FMonGroup = std::make_unique<TZynMonGroup>()).get();
    DBGround = (FGround = std::make_unique<TZynGround>()).get();
    DBAttrib = (FAttrib = std::make_unique<TZynAttrib>()).get();
    DBStatus = (FStatus = std::make_unique<TZynStatus>()).get();
    DBAnimation = (FAnimation = std::make_unique<TZynAnimation>()).get();
    DBChipSet = (FChipSet = std::make_unique<TZynChipSet>()).get();
    DBVocabulary = (FVocabulary = std::make_unique<TZynVocabulary>()).get();
    DBSystem = (FSystem = std::make_unique<TZynSystem>()).get();
    DBSwitch = (FSwitch = std::make_unique<TZynSwitch>()).get();
    DBVariable = (FVariable = std::make_unique<TZynVariable>()).get();
    DBCommonEvent = (FCommonEvent = std::make_unique<TZynCommonEvent>()).get();
    DBJob = (FJob = std::make_unique<TZynJob>()).get();
    DBAnimation2 = (FAnimation2 = std::make_unique<TZynAnimation2>()).get();
    DBBattle = (FBattle = std::make_unique<TZynBattle>()).get();
    DBDataBase = this;
    // The records of one table keep entries per record of another: new ones start at their
    // defaults.
    TCatalog::SetMakingIdsHook(&GiveNewIdsTheirDefaults);
    Reset();
}

TZynDataBase::~TZynDataBase()
{
    TCatalog::SetMakingIdsHook(nullptr);
    DBDataBase = nullptr;
    FPlayer.reset();
    DBPlayer = nullptr;
    FSkill.reset();
    DBSkill = nullptr;
    FItem.reset();
    DBItem = nullptr;
    FMonster.reset();
    DBMonster = nullptr;
    FMonGroup.reset();
    DBMonGroup = nullptr;
    FGround.reset();
    DBGround = nullptr;
    FAttrib.reset();
    DBAttrib = nullptr;
    FStatus.reset();
    DBStatus = nullptr;
    FAnimation.reset();
    DBAnimation = nullptr;
    FChipSet.reset();
    DBChipSet = nullptr;
    FVocabulary.reset();
    DBVocabulary = nullptr;
    FSystem.reset();
    DBSystem = nullptr;
    FSwitch.reset();
    DBSwitch = nullptr;
    FVariable.reset();
    DBVariable = nullptr;
    FCommonEvent.reset();
    DBCommonEvent = nullptr;
    FJob.reset();
    DBJob = nullptr;
    FAnimation2.reset();
    DBAnimation2 = nullptr;
    FBattle.reset();
    DBBattle = nullptr;
}

std::array<TZynDataBase::TTable, 18> TZynDataBase::Tables() const
{
    return {{
        {11, FPlayer.get(), nullptr},
        {12, FSkill.get(), nullptr},
        {13, FItem.get(), nullptr},
        {14, FMonster.get(), nullptr},
        {15, FMonGroup.get(), nullptr},
        {16, FGround.get(), nullptr},
        {17, FAttrib.get(), nullptr},
        {18, FStatus.get(), nullptr},
        {19, FAnimation.get(), nullptr},
        {20, FChipSet.get(), nullptr},
        {21, nullptr, FVocabulary.get()},
        {22, nullptr, FSystem.get()},
        {23, FSwitch.get(), nullptr},
        {24, FVariable.get(), nullptr},
        {25, FCommonEvent.get(), nullptr},
        {29, nullptr, FBattle.get()},
        {30, FJob.get(), nullptr},
        {32, FAnimation2.get(), nullptr},
    }};
}

void TZynDataBase::ResetCatalog(TCatalog& catalog, int32_t count) { catalog.Reset(count); }

void TZynDataBase::Reset()
{
    for (const TTable& table : Tables()) {
        if (table.List)
            ResetCatalog(*table.List, 1);
        else
            table.Record->Reset();
    }
    FileSize = 0;
    FileAge = 0;
    LoadFailed = false;
    LoadError.clear();
    FLastFile = {};
}

std::optional<TZynDataBase::TTable> TZynDataBase::TableOf(int32_t id) const
{
    for (const TTable& table : Tables())
        if (table.Id == id)
            return table;
    return std::nullopt;
}

void TZynDataBase::ReadTables(TMemoryStream& stream, const TZynSystem& system,
                              const std::function<void(const TTable&)>& read)
{
    std::string signature;
    ReadString(stream, signature);
    if (signature != kZDDataBaseSignature)
        throw EReadError("Invalid signature.");
    std::set<int32_t> chunks;
    while (!stream.AtEnd()) {
        const int32_t id = ReadInteger(stream);
        const int32_t size = ReadLength(stream);
        const size_t start = stream.Position();
        if (const std::optional<TTable> table = TableOf(id)) {
            chunks.insert(id);
            // A table reads its chunk and nothing past it.
            TStreamWindow window(stream, size);
            read(*table);
        }
        stream.SetPosition(start + size);
    }
    // Every save writes every table: a file that lacks one was cut short, though it ends
    // between two chunks. The earlier edition had none of the later tables: a file with one of
    // them was written with them all.
    const bool earlierEdition =
        system.FormatVersion < kCurrentFormat && chunks.upper_bound(kLastEarlierEditionChunk) == chunks.end();
    for (const TTable& table : Tables())
        if (!chunks.contains(table.Id) && !(earlierEdition && table.Id > kLastEarlierEditionChunk))
            throw EReadError(kStreamReadError);
}

void TZynDataBase::LoadTables(const TStoredSource& source)
{
    TMemoryStream& stream = *source;
    ReadTables(stream, *FSystem, [&](const TTable& table) {
        if (table.List)
            table.List->LoadFromSource(source);
        else
            table.Record->LoadFromStream(stream);
    });
}

void TZynDataBase::CheckTables(TMemoryStream& stream)
{
    // The file's format version tells which tables it must hold.
    TZynSystem system;
    ReadTables(stream, system, [&](const TTable& table) {
        if (table.Record == FSystem.get())
            system.LoadFromStream(stream);
        else if (table.Record)
            table.Record->CheckStream(stream);
        else if (!table.List->WasReadFrom(stream))
            table.List->CheckStream(stream);
    });
}

void TZynDataBase::LoadFromStream(TMemoryStream& stream)
{
    // The lists keep the bytes of the records they have not decoded: a copy of the stream's.
    const auto source = std::make_shared<TMemoryStream>(stream.Bytes());
    source->SetWindow(stream.Position(), stream.Position() + stream.Remaining());
    struct TFollow {
        TMemoryStream& Stream;
        const TMemoryStream& Source;
        ~TFollow() { Stream.SetPosition(Source.Position()); }
    } follow{stream, *source};
    LoadTables(source);
}

void TZynDataBase::SaveChunks(const std::function<void(std::string_view)>& write)
{
    TMemoryStream header;
    WriteString(header, kZDDataBaseSignature);
    write(header.Bytes());
    const auto tables = Tables();
    TMemoryStream scratch;
    auto table = tables.begin();
    for (int32_t id = kFirstChunk; id <= kLastChunk; ++id) {
        scratch.Clear();
        if (table != tables.end() && table->Id == id) {
            if (table->List)
                table->List->SaveToStream(scratch);
            else
                table->Record->SaveToStream(scratch);
            ++table;
        }
        header.Clear();
        WriteInteger(header, id);
        WriteInteger(header, static_cast<int32_t>(scratch.Size()));
        write(header.Bytes());
        write(scratch.Bytes());
    }
}

void TZynDataBase::SaveToStream(TMemoryStream& stream)
{
    SaveChunks([&stream](std::string_view bytes) { stream.Write(bytes.data(), bytes.size()); });
}

uint64_t TZynDataBase::FileMaxSize(const TEditorLimits& limits)
{
    // Tables apart from any database: a file is judged before the database is made.
    const TZynPlayer heroes;
    const TZynSkill skills;
    const TZynItem items;
    const TZynMonster monsters;
    const TZynMonGroup groups;
    const TZynGround terrains;
    const TZynAttrib attributes;
    const TZynStatus states;
    const TZynAnimation animations;
    const TZynChipSet tileSets;
    const TZynSwitch switches;
    const TZynVariable variables;
    const TZynCommonEvent commonEvents;
    const TZynJob classes;
    const TZynAnimation2 heroAnimations;
    TZynVocabulary vocabulary;
    TZynSystem system;
    TZynBattle battle;
    const TCatalog* lists[] = {&heroes,  &skills,   &items,     &monsters,     &groups,  &terrains,      &attributes, &states,
                               &animations, &tileSets, &switches, &variables, &commonEvents, &classes, &heroAnimations};
    TCatalogBaseItem* records[] = {&vocabulary, &system, &battle};
    static_assert(std::size(lists) + std::size(records) == std::tuple_size_v<decltype(std::declval<TZynDataBase>().Tables())>,
                  "every table is counted");
    // The signature, then the chunks from the first to the last, those of no table empty.
    TSizeBound bound{StoredStringSize(kZDDataBaseSignature), false};
    bound.Bytes += static_cast<uint64_t>(kLastChunk - kFirstChunk + 1) * (1 + kLongestStoredInteger);
    for (const TCatalog* list : lists)
        bound += ListSizeBound(*list, limits.MaxRecordCount, limits);
    for (TCatalogBaseItem* record : records)
        bound += RecordSizeBound(*record, limits);
    return bound.Total();
}

TZynDataBase::TFileRead TZynDataBase::ReadDataBase(const std::string& fileName) const
{
    TFileRead file;
    file.Bytes = std::make_shared<TMemoryStream>(ReadDataBaseFile(fileName, FileMaxSize(EditorLimits())));
    const TFileStamp stamp = StampOf(fileName);
    file.Size = stamp.Size;
    file.Age = stamp.Age;
    return file;
}

void TZynDataBase::LoadFromFile(const std::string& fileName) { LoadFile(fileName, nullptr); }

void TZynDataBase::LoadFile(const std::string& fileName, const TFileRead* read)
{
    try {
        // Read before anything is reset: a file that cannot be read leaves the tables alone.
        const TFileRead file = read ? *read : ReadDataBase(fileName);
        if (file.Size != FileSize || file.Age != FileAge) {
            Reset();
            FileSize = file.Size;
            FileAge = file.Age;
        }
        LoadTables(file.Bytes);
        LoadFailed = false;
        LoadError.clear();
        FLastFile = file;
    } catch (const std::bad_alloc&) {
        LoadFailed = true;
        FLastFile = {};
        throw;
    } catch (const std::exception&) {
        LoadFailed = true;
        FLastFile = {};
        LoadError = LoadFailure(fileName);
        if (!InsideEditor())
            throw;
    }
}

void TZynDataBase::SaveToFile(const std::string& fileName)
{
    // What is written is kept too: should another program spoil the file, the tables can still
    // go back to it.
    std::string written;
    written.reserve(static_cast<size_t>(std::max<int64_t>(FileSize, 0)));
    TSaveFileWriter writer(fileName);
    SaveChunks([&writer, &written](std::string_view bytes) {
        writer.Write(bytes);
        written.append(bytes);
    });
    writer.Commit();
    const TFileStamp stamp = StampOf(fileName);
    FileSize = stamp.Size;
    FileAge = stamp.Age;
    LoadFailed = false;
    FLastFile = {std::make_shared<TMemoryStream>(std::move(written)), FileSize, FileAge};
}

void TZynDataBase::LoadFromProject()
{
    const TEditorHourglass hourglass;
    LoadFromFile(ProjectFile(kFileName));
}

bool TZynDataBase::ReloadFromProject()
{
    if (!InsideEditor()) {
        LoadFromProject();
        return !LoadFailed;
    }
    const TEditorHourglass hourglass;
    const std::string fileName = ProjectFile(kFileName);
    TFileRead file;
    try {
        file = ReadDataBase(fileName);
        // Another program may have changed the file, even keeping its size and time: reading
        // it over the tables must not begin unless it reads whole.
        CheckTables(*file.Bytes);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        LoadError = LoadFailure(fileName);
        return false;
    }
    file.Bytes->SetPosition(0);
    LoadFile(fileName, &file);
    return !LoadFailed;
}

bool TZynDataBase::RestoreLastFile()
{
    if (!FLastFile.Bytes)
        return false;
    const TEditorHourglass hourglass;
    // Over reset tables: a table that the copy lacks (a file of the earlier edition) goes back
    // to its defaults, as when the copy was read.
    const TFileRead copy = FLastFile;
    Reset();
    copy.Bytes->SetPosition(0);
    LoadFile(ProjectFile(kFileName), &copy);
    return !LoadFailed;
}

bool TZynDataBase::ConvertProject()
{
    if (ShowMessageBox(kConvertQuestion, MB_YESNO | MB_ICONWARNING) != IDYES)
        return false;
    for (const char* folder : kNewMaterialFolders) {
        const std::string path = ProjectFile(folder);
        if (IsFolder(path))
            continue;
        ForceFolder(path);
        if (!IsFolder(path))
            return false;
    }
    // The player of the earlier edition cannot read the converted database. The editor's own
    // template, copied a piece at a time: its size costs no memory.
    try {
        if (!CopyFileContents(GetEditorFolder() + "TOV_RT.exe.dat", ProjectFile("TOV_RT.exe"), kAnyFileSize))
            return false;
    } catch (const Exception&) {
        return false;
    }
    return true;
}

bool TZynDataBase::SaveToProject()
{
    const std::string fileName = ProjectFile(kFileName);
    bool answer = true;
    // A database that broke off while loading must not silently replace a good file.
    std::error_code unseen;
    if (LoadFailed && std::filesystem::exists(std::filesystem::symlink_status(fileName, unseen)))
        answer = ShowMessageBox(kIncompleteQuestion, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
    if (answer && DBSystem->FormatVersion < kCurrentFormat)
        answer = ConvertProject();
    if (!answer) {
        ShowError(kNotSaved);
        return false;
    }
    DBSystem->FormatVersion = kCurrentFormat;
    const TEditorHourglass hourglass;
    SaveToFile(fileName);
    return true;
}
