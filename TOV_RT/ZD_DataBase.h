#pragma once
// The game database: its eighteen tables (their globals in DataBaseTables.h) and the project
// file TOV_RT.zyd that holds them.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "TOV_RT/Catalog.h"
#include "TOV_RT/DataBaseTables.h"
#include "TOV_RT/ZD_Animation.h"
#include "TOV_RT/ZD_Animation2.h"
#include "TOV_RT/ZD_Attrib.h"
#include "TOV_RT/ZD_Battle.h"
#include "TOV_RT/ZD_ChipSet.h"
#include "TOV_RT/ZD_CommonEvent.h"
#include "TOV_RT/ZD_Ground.h"
#include "TOV_RT/ZD_Item.h"
#include "TOV_RT/ZD_Job.h"
#include "TOV_RT/ZD_MonGroup.h"
#include "TOV_RT/ZD_Monster.h"
#include "TOV_RT/ZD_Player.h"
#include "TOV_RT/ZD_Skill.h"
#include "TOV_RT/ZD_Status.h"
#include "TOV_RT/ZD_Switch.h"
#include "TOV_RT/ZD_System.h"
#include "TOV_RT/ZD_Vocabulary.h"
#include "platform/EditorLimits.h"

class TZynDataBase;
// The database object itself, for the windows that save or reload it; null while there is none.
extern TZynDataBase* DBDataBase;

// The database. Only one exists at a time: its constructor sets the globals, its destructor
// clears them.
class TZynDataBase {
public:
    TZynDataBase();
    ~TZynDataBase();
    TZynDataBase(const TZynDataBase&) = delete;
    TZynDataBase& operator=(const TZynDataBase&) = delete;

    // Clears the list and makes records 1 to Count at their defaults.
    void ResetCatalog(TCatalog& catalog, int32_t count);
    // Every list to one record at its defaults, the single records to theirs; forgets the file.
    void Reset();

    // "ZynDataBase", then the tables' chunks. Loading does not reset first: a table without a
    // chunk keeps what it holds, but a file without one is a read error, except a file of the
    // earlier edition without the tables that edition did not have. A list's records are
    // checked as they are read but decoded only when first reached.
    void LoadFromStream(TMemoryStream& stream);
    void SaveToStream(TMemoryStream& stream);

    // Reads a file. An unchanged file (same size and modification time as when last read or
    // written) is read without a reset, so each list whose bytes are the same gives its stored
    // records back without checking them again.
    // Inside the editor a failure is swallowed and leaves LoadFailed set.
    void LoadFromFile(const std::string& fileName);
    // Writes a file whole or not at all; failures raise.
    void SaveToFile(const std::string& fileName);

    // The project's TOV_RT.zyd, with the hourglass inside the editor.
    void LoadFromProject();
    // LoadFromProject, answering whether the file was read whole. Inside the editor the file is
    // checked whole before anything is read over: when it would not read, the tables, FileSize,
    // FileAge and LoadFailed stay as they were, unapplied changes and all, and LoadError says why.
    bool ReloadFromProject();
    // Puts the tables back as the project's file was when this database last read it whole or
    // wrote it, from its own copy of those bytes, with that file's size and time. False when it
    // holds no such copy (after a reset, or a load that broke off), the tables then as they were.
    bool RestoreLastFile();
    // The project's file is no longer the one this database last read or wrote (another took its
    // place): RestoreLastFile has nothing to go back to until the next read or write.
    void ForgetLastFile() { FLastFile = {}; }
    // Writes the project's TOV_RT.zyd; answers whether it did. A project of the earlier edition
    // is converted first when the user agrees; a database that did not load whole replaces the
    // project's file only when the user agrees. A refusal or a failed conversion shows
    // "Les données n'ont pas pu être compilées." and writes nothing.
    bool SaveToProject();

    // The most bytes of a database file that an editor with these limits writes: a larger
    // file is refused before it is read.
    static uint64_t FileMaxSize(const TEditorLimits& limits);

    // The file last read or written: its size and modification time (nanoseconds); 0 after Reset.
    int64_t FileSize = 0;
    int64_t FileAge = 0;
    // The last load broke off: the tables hold only part of the file.
    bool LoadFailed = false;
    // Why, naming the file; empty after a load that read it whole.
    std::string LoadError;

private:
    // A table and its chunk id in the file: a list or a single record.
    struct TTable {
        int32_t Id;
        TCatalog* List;
        TCatalogBaseItem* Record;
    };
    // In ascending chunk ids.
    std::array<TTable, 18> Tables() const;
    // The table stored under chunk Id, if any.
    std::optional<TTable> TableOf(int32_t id) const;
    // Reads the signature, then gives Read each table that has a chunk, the stream's window on
    // that chunk; raises when a table that the file must hold is missing. System is the record
    // that Read reads the file's system settings into.
    void ReadTables(TMemoryStream& stream, const TZynSystem& system, const std::function<void(const TTable&)>& read);
    // The signature and the tables' chunks, from the source's position on; the lists keep the
    // source for the records they have not decoded yet.
    void LoadTables(const TStoredSource& source);
    // Reads past the tables as LoadTables does, raising exactly when it would, and changes
    // nothing: the lists whose bytes are the ones they were read from are not checked again.
    void CheckTables(TMemoryStream& stream);
    // A file's bytes, and its size and modification time when they were read.
    struct TFileRead {
        TStoredSource Bytes;
        int64_t Size = 0;
        int64_t Age = 0;
    };
    TFileRead ReadDataBase(const std::string& fileName) const;
    // LoadFromFile, of the bytes Read already holds when it is given.
    void LoadFile(const std::string& fileName, const TFileRead* read);
    // Hands the file's bytes to Write piece by piece: the signature, then each chunk's header
    // and data, so that a file is written without being built whole in memory first.
    void SaveChunks(const std::function<void(std::string_view)>& write);
    // Prepares a project of the earlier edition: its new material folders and player program.
    bool ConvertProject();

    // The project's file as last read whole or written, for RestoreLastFile. While the lists
    // keep records not decoded yet, these are the bytes they hold.
    TFileRead FLastFile;

    std::unique_ptr<TZynPlayer> FPlayer;
    std::unique_ptr<TZynSkill> FSkill;
    std::unique_ptr<TZynItem> FItem;
    std::unique_ptr<TZynMonster> FMonster;
    std::unique_ptr<TZynMonGroup> FMonGroup;
    std::unique_ptr<TZynGround> FGround;
    std::unique_ptr<TZynAttrib> FAttrib;
    std::unique_ptr<TZynStatus> FStatus;
    std::unique_ptr<TZynAnimation> FAnimation;
    std::unique_ptr<TZynChipSet> FChipSet;
    std::unique_ptr<TZynVocabulary> FVocabulary;
    std::unique_ptr<TZynSystem> FSystem;
    std::unique_ptr<TZynSwitch> FSwitch;
    std::unique_ptr<TZynVariable> FVariable;
    std::unique_ptr<TZynCommonEvent> FCommonEvent;
    std::unique_ptr<TZynJob> FJob;
    std::unique_ptr<TZynAnimation2> FAnimation2;
    std::unique_ptr<TZynBattle> FBattle;
};
