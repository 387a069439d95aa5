#include "TOV_RT/ZD_DataBase.h"

#include <cerrno>
#include <filesystem>
#include <new>
#include <optional>
#include <sys/stat.h>

#include "TOV_RT/HelperUtils.h"
#include "TOV_RT/RuntimeData.h"
#include "platform/Hourglass.h"
#include "platform/SaveFile.h"

TZynPlayer* DBPlayer = nullptr;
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

constexpr const char* kSignature = "ZynDataBase";
constexpr const char* kFileName = "TOV_RT.zyd";
constexpr int32_t kFirstChunk = 11;
constexpr int32_t kLastChunk = 32;
constexpr int32_t kCurrentFormat = 2003;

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

struct TFileStamp {
    int64_t Size;
    int64_t Age;
};

TFileStamp StampOf(const std::string& fileName)
{
    struct stat st;
    if (stat(fileName.c_str(), &st) != 0)
        throw Exception("Impossible de lire le fichier « " + fileName + " » : " +
                        SystemErrorText(errno) + ".");
    return {static_cast<int64_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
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
            fHourglass.emplace();
    }

private:
    std::optional<THourglass> fHourglass;
};

}  // namespace

TZynDataBase::TZynDataBase()
{
    TOV_ASSERT(!DBPlayer);  // one database at a time
    DBPlayer = (fPlayer = std::make_unique<TZynPlayer>()).get();
    DBSkill = (fSkill = std::make_unique<TZynSkill>()).get();
    DBItem = (fItem = std::make_unique<TZynItem>()).get();
    DBMonster = (fMonster = std::make_unique<TZynMonster>()).get();
    DBMonGroup = (fMonGroup = std::make_unique<TZynMonGroup>()).get();
    DBGround = (fGround = std::make_unique<TZynGround>()).get();
    DBAttrib = (fAttrib = std::make_unique<TZynAttrib>()).get();
    DBStatus = (fStatus = std::make_unique<TZynStatus>()).get();
    DBAnimation = (fAnimation = std::make_unique<TZynAnimation>()).get();
    DBChipSet = (fChipSet = std::make_unique<TZynChipSet>()).get();
    DBVocabulary = (fVocabulary = std::make_unique<TZynVocabulary>()).get();
    DBSystem = (fSystem = std::make_unique<TZynSystem>()).get();
    DBSwitch = (fSwitch = std::make_unique<TZynSwitch>()).get();
    DBVariable = (fVariable = std::make_unique<TZynVariable>()).get();
    DBCommonEvent = (fCommonEvent = std::make_unique<TZynCommonEvent>()).get();
    DBJob = (fJob = std::make_unique<TZynJob>()).get();
    DBAnimation2 = (fAnimation2 = std::make_unique<TZynAnimation2>()).get();
    DBBattle = (fBattle = std::make_unique<TZynBattle>()).get();
    Reset();
}

TZynDataBase::~TZynDataBase()
{
    fPlayer.reset();
    DBPlayer = nullptr;
    fSkill.reset();
    DBSkill = nullptr;
    fItem.reset();
    DBItem = nullptr;
    fMonster.reset();
    DBMonster = nullptr;
    fMonGroup.reset();
    DBMonGroup = nullptr;
    fGround.reset();
    DBGround = nullptr;
    fAttrib.reset();
    DBAttrib = nullptr;
    fStatus.reset();
    DBStatus = nullptr;
    fAnimation.reset();
    DBAnimation = nullptr;
    fChipSet.reset();
    DBChipSet = nullptr;
    fVocabulary.reset();
    DBVocabulary = nullptr;
    fSystem.reset();
    DBSystem = nullptr;
    fSwitch.reset();
    DBSwitch = nullptr;
    fVariable.reset();
    DBVariable = nullptr;
    fCommonEvent.reset();
    DBCommonEvent = nullptr;
    fJob.reset();
    DBJob = nullptr;
    fAnimation2.reset();
    DBAnimation2 = nullptr;
    fBattle.reset();
    DBBattle = nullptr;
}

std::array<TZynDataBase::TTable, 18> TZynDataBase::Tables() const
{
    return {{
        {11, fPlayer.get(), nullptr},
        {12, fSkill.get(), nullptr},
        {13, fItem.get(), nullptr},
        {14, fMonster.get(), nullptr},
        {15, fMonGroup.get(), nullptr},
        {16, fGround.get(), nullptr},
        {17, fAttrib.get(), nullptr},
        {18, fStatus.get(), nullptr},
        {19, fAnimation.get(), nullptr},
        {20, fChipSet.get(), nullptr},
        {21, nullptr, fVocabulary.get()},
        {22, nullptr, fSystem.get()},
        {23, fSwitch.get(), nullptr},
        {24, fVariable.get(), nullptr},
        {25, fCommonEvent.get(), nullptr},
        {29, nullptr, fBattle.get()},
        {30, fJob.get(), nullptr},
        {32, fAnimation2.get(), nullptr},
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
}

void TZynDataBase::LoadFromStream(TMemoryStream& stream)
{
    std::string signature;
    ReadString(stream, signature);
    if (signature != kSignature)
        throw EReadError("Invalid signature.");
    const auto tables = Tables();
    while (!stream.AtEnd()) {
        const int32_t id = ReadInteger(stream);
        const int32_t size = ReadLength(stream);
        const size_t start = stream.Position();
        for (const TTable& table : tables) {
            if (table.Id != id)
                continue;
            // A table reads its chunk and nothing past it.
            TStreamWindow window(stream, size);
            if (table.List)
                table.List->LoadFromStream(stream);
            else
                table.Record->LoadFromStream(stream);
        }
        stream.SetPosition(start + size);
    }
}

void TZynDataBase::SaveToStream(TMemoryStream& stream)
{
    WriteString(stream, kSignature);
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
        WriteInteger(stream, id);
        WriteInteger(stream, static_cast<int32_t>(scratch.Size()));
        stream.Write(scratch.Bytes().data(), scratch.Size());
    }
}

void TZynDataBase::LoadFromFile(const std::string& fileName)
{
    try {
        const TFileStamp stamp = StampOf(fileName);
        if (stamp.Size != FileSize || stamp.Age != FileAge) {
            Reset();
            FileSize = stamp.Size;
            FileAge = stamp.Age;
        }
        std::optional<std::string> bytes = ReadWholeFile(fileName);
        if (!bytes)
            throw Exception("Impossible de lire le fichier « " + fileName + " » : " +
                            SystemErrorText(ENOENT) + ".");
        TMemoryStream stream(std::move(*bytes));
        LoadFromStream(stream);
        LoadFailed = false;
    } catch (const std::bad_alloc&) {
        LoadFailed = true;
        throw;
    } catch (const std::exception&) {
        LoadFailed = true;
        if (!InsideEditor())
            throw;
    }
}

void TZynDataBase::SaveToFile(const std::string& fileName)
{
    TMemoryStream stream;
    SaveToStream(stream);
    SaveFile(fileName, stream.Bytes());
    const TFileStamp stamp = StampOf(fileName);
    FileSize = stamp.Size;
    FileAge = stamp.Age;
    LoadFailed = false;
}

void TZynDataBase::LoadFromProject()
{
    const TEditorHourglass hourglass;
    LoadFromFile(ProjectFile(kFileName));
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
    // The player of the earlier edition cannot read the converted database.
    try {
        const std::optional<std::string> player = ReadWholeFile(GetEditorFolder() + "TOV_RT.exe.dat");
        if (!player)
            return false;
        SaveFile(ProjectFile("TOV_RT.exe"), *player);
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
    if (LoadFailed && std::filesystem::exists(fileName))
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
