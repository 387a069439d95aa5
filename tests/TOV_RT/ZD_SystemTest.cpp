/*
 * Checks how the system record, its music, sound and test party parts, the vocabulary, and the
 * switch and variable lists are saved and loaded. Most tests fill a record, compare its saved
 * bytes with hex written by hand, then load those bytes into a fresh record. The helpers build the
 * expected chunks and run the same new, changed and reloaded sequence over several record classes.
 * Saving a system record is not neutral: it raises the record's save counter, so the number of
 * earlier saves shows in the bytes.
 */
#include "TOV_RT/ZD_System.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "TOV_RT/ZD_Switch.h"
#include "TOV_RT/ZD_Vocabulary.h"
#include "tests/TOV_RT/RecordFill.h"

namespace {

// Chunk 1 with the five bytes of the name, then the end mark; volume, tempo and balance are left
// out at their defaults.
constexpr const char* kNewMusic = "01 05 \"(OFF)\" 00";

// The length is worked out from the data, so nested records such as kNewMusic can be passed whole,
// end mark included.
std::string Chunk(int32_t id, const std::string& hexData)
{
    return HexBytes(ChunkBytes(id, HexToBytes(hexData)));
}

// The bytes of a new system record, chunk by chunk as its table lists them.
std::string NewSystemBytes()
{
    // One party member and one menu command, each the 16-bit value 1. Their counts, chunks 21 and
    // 26, are left out because a count of 1 is the default.
    std::string hex = "16 02 01 00  1B 02 01 00";
    for (int32_t id = 31; id <= 38; ++id)
        hex += " " + Chunk(id, kNewMusic);
    for (int32_t id = 41; id <= 52; ++id)
        hex += " " + Chunk(id, kNewMusic);
    for (int32_t id = 61; id <= 66; ++id)
        hex += " " + Chunk(id, "00");
    // Chunk 91 (5B) is the save counter: it already reads 1 because the save raises it before
    // writing it.
    hex += " 52 01 01  55 01 00  5B 01 01  00";
    return NormalHex(hex);
}

// A record class's bytes when new and after Change; texts are stored in the code page.
struct TRecordCase {
    const char* Name;
    // Called twice per case, so it must build a new record each time.
    std::function<std::unique_ptr<TCatalogBaseItem>()> Make;
    std::function<void(TCatalogBaseItem&)> Change;
    const char* NewHex;
    const char* ChangedHex;
};

// Hides the record class behind the base class, so that cases of different classes fit in one
// array. TRecord is named by the caller; the trailing arguments go to its constructor, such as the
// id 12 of a switch.
template <class TRecord, class... Args>
TRecordCase RecordCase(const char* name, std::function<void(TRecord&)> change, const char* newHex,
                       const char* changedHex, Args... args)
{
    // The arguments are captured by value because Make runs after this function has returned. The
    // downcast in Change holds only for a record that came from the same case's Make.
    return {name, [=] { return std::make_unique<TRecord>(args...); },
            [change](TCatalogBaseItem& record) { change(static_cast<TRecord&>(record)); }, newHex, changedHex};
}

// Both byte strings as given, and a fresh record that loads the changed bytes saves them again.
void ExpectGoldenBytesAndReload(const TRecordCase& c)
{
    // Names the case in a failure message, since all cases run through the same lines.
    SCOPED_TRACE(c.Name);
    const std::unique_ptr<TCatalogBaseItem> record = c.Make();
    EXPECT_EQ(SaveHex(*record), NormalHex(c.NewHex));
    c.Change(*record);
    EXPECT_EQ(SaveHex(*record), NormalHex(c.ChangedHex));
    // A fresh record, so that a chunk the loader misses shows up as a default instead of being
    // hidden by the value set before.
    const std::unique_ptr<TCatalogBaseItem> loaded = c.Make();
    LoadHex(*loaded, c.ChangedHex);
    EXPECT_EQ(SaveHex(*loaded), NormalHex(c.ChangedHex));
}

}  // namespace

TEST(MusicAndSound, NewReferencesStoreOnlyTheirName)
{
    TZynMusic music;
    EXPECT_EQ(music.Name, "(OFF)");
    EXPECT_EQ(music.Volume, 100);
    EXPECT_EQ(music.Tempo, 100);
    EXPECT_EQ(music.Balance, 50);
    EXPECT_EQ(SaveHex(music), NormalHex(kNewMusic));
    TZynSound sound;
    EXPECT_EQ(SaveHex(sound), NormalHex(kNewMusic));

    // An empty name still gets its chunk, 01 00, because it differs from the default "(OFF)". The
    // fade-in of 3000 becomes 97 38, as 23 x 128 + 56.
    music.Name = "";
    music.FadeIn = 3000;
    music.Volume = 0;
    EXPECT_EQ(SaveHex(music), "01 00 02 02 97 38 03 01 00 00");
    sound.Tempo = 150;
    EXPECT_EQ(SaveHex(sound), NormalHex("01 05 \"(OFF)\" 04 02 81 16 00"));
}

TEST(MusicAndSound, AssignCopiesFromItsOwnClassOnly)
{
    TZynMusic source;
    source.Name = "Theme";
    source.FadeIn = 1000;
    TZynMusic music;
    music.Assign(source);
    EXPECT_EQ(music.Name, "Theme");
    EXPECT_EQ(music.FadeIn, 1000);
    TZynSound sound;
    // A source of another class is ignored without an error: the sound keeps its own name.
    sound.Assign(source);
    EXPECT_EQ(sound.Name, "(OFF)");
    TZynSound other;
    other.Balance = 0;
    sound.Assign(other);
    EXPECT_EQ(sound.Balance, 0);
}

TEST(BattleTestParty, EquipmentIsSixteenBit)
{
    TZynTestPlayerItem member(1);
    member.SetEquipment(0, 5);
    // Slot 0 is chunk 11. The hero id and level are both 1, their defaults, so they take no bytes
    // and come back as 1 on loading.
    EXPECT_EQ(SaveHex(member), "0B 01 05 00");
    TZynTestPlayerItem loaded(1);
    LoadHex(loaded, "0B 01 05 00");
    EXPECT_EQ(loaded.GetEquipment(0), 5);
    EXPECT_EQ(loaded.GetEquipment(1), 0);
    EXPECT_EQ(loaded.HeroId, 1);
    EXPECT_EQ(loaded.Level, 1);

    // 84 A2 70 is 4 x 16384 + 34 x 128 + 112 = 70000. The slot keeps the low 16 bits, 4464.
    LoadHex(loaded, "0F 03 84 A2 70 00");  // 70000 in the accessory chunk
    EXPECT_EQ(loaded.GetEquipment(4), 70000 & 0xFFFF);
    loaded.SetEquipment(2, 0x12345);
    EXPECT_EQ(loaded.GetEquipment(2), 0x2345);
    // There are five slots, 0 to 4: a write outside them is ignored and a read gives 0.
    loaded.SetEquipment(5, 9);
    EXPECT_EQ(loaded.GetEquipment(5), 0);
    EXPECT_EQ(loaded.GetEquipment(-1), 0);
}

TEST(MusicSoundAndTestParty, NewAndChangedRecordsStoreTheirBytesAndReloadThem)
{
    const TRecordCase cases[] = {
        RecordCase<TZynMusic>(
            "music",
            [](TZynMusic& music) {
                music.Name = "Thème";
                music.FadeIn = 1000;
                music.Volume = 40;
                music.Tempo = 150;
                music.Balance = 0;
            },
            kNewMusic, "01 05 \"Th\" E8 \"me\" 02 02 87 68 03 01 28 04 02 81 16 05 01 00 00"),
        RecordCase<TZynSound>(
            "sound",
            [](TZynSound& sound) {
                sound.Name = "Épée";
                sound.Volume = 0;
                sound.Tempo = 50;
                sound.Balance = 100;
            },
            kNewMusic, "01 04 C9 \"p\" E9 \"e\" 03 01 00 04 01 32 05 01 64 00"),
        RecordCase<TZynTestPlayerItem>(
            "battle-test member",
            [](TZynTestPlayerItem& member) {
                member.HeroId = 3;
                member.Level = 50;
                // 200 needs two bytes, 81 48, and 0xFFFF needs three, 83 FF 7F. Slot 1 stays 0, so
                // its chunk 12 is missing between 0B and 0D.
                member.SetEquipment(0, 200);
                member.SetEquipment(2, 7);
                member.SetEquipment(3, 0xFFFF);
                member.SetEquipment(4, 1);
            },
            "00", "01 01 03 02 01 32 0B 02 81 48 0D 01 07 0E 03 83 FF 7F 0F 01 01 00", 2),
    };
    for (const TRecordCase& c : cases)
        ExpectGoldenBytesAndReload(c);

    ExpectEveryFieldRoundTrips<TZynMusic>();
    ExpectEveryFieldRoundTrips<TZynSound>();
    ExpectEveryFieldRoundTrips<TZynTestPlayerItem>(1);
}

// ---------------------------------------------------------------------------------------------

TEST(SystemRecord, ANewRecordStoresItsBlocksRecordsAndList)
{
    TZynSystem system;
    EXPECT_EQ(system.FormatVersion, 2000);
    EXPECT_EQ(system.PartyCount, 1);
    EXPECT_EQ(system.GetPartyMember(0), 1);
    EXPECT_EQ(system.MenuCommandCount, 1);
    TMemoryStream stream;
    system.SaveToStream(stream);
    // The save counter, raised by the save, is the last chunk before the end.
    EXPECT_EQ(HexBytes(stream.Bytes()), NewSystemBytes());

    // 2000 is the default and left out; 2003 is stored in chunk 10 as 8F 53, 15 x 128 + 83.
    system.FormatVersion = 2003;
    EXPECT_NE(SaveHex(system).find("0A 02 8F 53"), std::string::npos);
}

TEST(SystemRecord, EverySaveRaisesTheSaveCounter)
{
    TZynSystem system;
    system.SaveCount = 7;
    SaveHex(system);
    SaveHex(system);
    EXPECT_EQ(system.SaveCount, 9);
    TZynSystem copy;
    // Assign raises the source's counter just as a save does, from 9 to 10, and the copy receives
    // the raised value.
    copy.Assign(system);
    EXPECT_EQ(system.SaveCount, 10);
    EXPECT_EQ(copy.SaveCount, 10);
}

TEST(SystemRecord, PartyAndMenuLists)
{
    TZynSystem system;
    system.SetPartyCount(4);
    for (int32_t i = 0; i < 4; ++i)
        system.SetPartyMember(i, i + 1);
    EXPECT_EQ(system.GetPartyMember(3), 4);
    EXPECT_EQ(system.GetPartyMember(4), 0);
    EXPECT_EQ(system.GetPartyMember(-1), 0);
    system.SetPartyMember(4, 9);
    EXPECT_EQ(system.PartyCount, 4);
    // Setting a member to 0 ends the party there: members 1 to 3 go and the count drops from 4 to
    // 1.
    system.SetPartyMember(1, 0);
    EXPECT_EQ(system.PartyCount, 1);
    EXPECT_EQ(system.GetPartyMember(0), 1);

    // An empty party differs from the default of one member, so both the count of 0 and a block
    // without data must be stored.
    system.SetPartyCount(0);
    const std::string saved = SaveHex(system);
    EXPECT_NE(saved.find("15 01 00 16 00"), std::string::npos);

    system.SetMenuCommandCount(3);
    system.SetMenuCommand(0, 8);
    // The menu list follows the same rule: a 0 at index 1 cuts the three commands to one.
    system.SetMenuCommand(1, 0);
    EXPECT_EQ(system.MenuCommandCount, 1);
    EXPECT_EQ(system.GetMenuCommand(0), 8);
}

TEST(SystemRecord, LoadThenSaveGivesTheSameBytes)
{
    TZynSystem system;
    system.FormatVersion = 2003;
    system.BoatCharSet = "Véhicules";
    system.AirshipIndex = 3;
    system.SetPartyCount(2);
    // 300 does not fit in one byte, so it checks both halves of the 16-bit member.
    system.SetPartyMember(1, 300);
    system.BattleMusic.Name = "Combat1";
    system.ItemUsedSound.Volume = 40;
    system.BattleEndShowTransition = 19;
    system.AnimationGrid = 0;
    system.TestParty.GetOrCreate(1)->SetEquipment(0, 12);
    system.TestParty.GetOrCreate(2)->Level = 50;
    system.FramePicture = "Cadre";
    system.MirrorWhenSurprised = 1;
    system.TestCondition = 4;
    // This save raises the counter from 0 to 1, and that 1 is what the loaded record receives.
    const std::string saved = SaveHex(system);

    TZynSystem loaded;
    LoadHex(loaded, saved);
    EXPECT_EQ(loaded.BoatCharSet, "Véhicules");
    EXPECT_EQ(loaded.GetPartyMember(1), 300);
    EXPECT_EQ(loaded.BattleMusic.Name, "Combat1");
    EXPECT_EQ(loaded.TestParty.Count(), 2);
    EXPECT_EQ(loaded.TestParty.FindItem(2)->Level, 50);
    EXPECT_EQ(loaded.MirrorWhenSurprised, 1);
    // Both counters stand at the first save's value; the next saves store the same again.
    EXPECT_EQ(loaded.SaveCount, 1);
    // Each call raises its own record's counter to 2, so the order in which the two are evaluated
    // does not matter.
    EXPECT_EQ(SaveHex(loaded), SaveHex(system));
}

TEST(SystemRecord, AFieldWhoseChunkIsAbsentTakesItsResetValue)
{
    TZynSystem system;
    system.TestCondition = 3;
    system.AnimationGrid = 0;
    // Only the end mark, no chunk: loading must reset the fields first, or the 3 and the 0 set
    // above would remain.
    LoadHex(system, "00");
    EXPECT_EQ(system.TestCondition, 0);
    EXPECT_EQ(system.AnimationGrid, 1);
    EXPECT_EQ(system.PartyCount, 1);
    EXPECT_EQ(system.GetPartyMember(0), 1);
}

TEST(SystemRecord, CountsFollowTheBlocksRead)
{
    TZynSystem system;
    // Chunk 21 claims five members, but chunk 22 has three bytes. They hold one whole 16-bit
    // member, 2; the odd byte 07 is dropped and the count becomes 1.
    LoadHex(system, "15 01 05 16 03 02 00 07  1A 01 02  00");
    EXPECT_EQ(system.PartyCount, 1);
    EXPECT_EQ(system.GetPartyMember(0), 2);
    EXPECT_EQ(system.GetPartyMember(1), 0);
    // Chunk 26 says two commands, but chunk 27 is absent: the reset's one command stays.
    EXPECT_EQ(system.MenuCommandCount, 1);
}

// ---------------------------------------------------------------------------------------------

TEST(Vocabulary, EveryTextIsStoredEvenWhenEmpty)
{
    // The ids must stay in ascending order, because the saved bytes are compared as one string.
    // Numbers missing here, such as 3, 40 or 94, have no chunk.
    std::vector<int32_t> ids = {2};
    for (int32_t id = 4; id <= 39; ++id)
        ids.push_back(id);
    // Three shops of eleven texts each: 41 to 51, 54 to 64 and 67 to 77.
    for (int32_t first : {41, 54, 67})
        for (int32_t id = first; id < first + 11; ++id)
            ids.push_back(id);
    // Two inns of five texts each: 80 to 84 and 85 to 89.
    for (int32_t id = 80; id <= 89; ++id)
        ids.push_back(id);
    for (int32_t id : {92, 93, 95, 101, 102, 103, 104, 105, 106, 107, 108, 110, 112, 114, 115})
        ids.push_back(id);
    for (int32_t id = 117; id <= 140; ++id)
        ids.push_back(id);
    for (int32_t id : {146, 147, 148, 151, 152, 153})
        ids.push_back(id);
    std::string expected;
    for (int32_t id : ids)
        expected += Chunk(id, "") + " ";
    expected += "00";

    TZynVocabulary vocabulary;
    EXPECT_EQ(SaveHex(vocabulary), expected);
}

TEST(Vocabulary, ShopsAndInnsHoldTheirChunks)
{
    TZynVocabulary vocabulary;
    // Shops and inns count from 0, so shop 1 starts at chunk 54 (36), text 10 of shop 2 is 67 + 10
    // = 77 (4D), and text 4 of inn 1 is 85 + 4 = 89 (59).
    vocabulary.GetShop(1)->Texts[0] = "Bienvenue";
    vocabulary.GetShop(2)->Texts[10] = "Merci";
    vocabulary.GetInn(1)->Texts[4] = "Non";
    vocabulary.Texts[95] = "Or";
    vocabulary.Texts[153] = "Non";
    const std::string saved = SaveHex(vocabulary);
    EXPECT_NE(saved.find(NormalHex("36 09 \"Bienvenue\"")), std::string::npos);
    EXPECT_NE(saved.find(NormalHex("4D 05 \"Merci\"")), std::string::npos);
    EXPECT_NE(saved.find(NormalHex("59 03 \"Non\"")), std::string::npos);
    EXPECT_NE(saved.find(NormalHex("5F 02 \"Or\"")), std::string::npos);
    EXPECT_NE(saved.find(NormalHex("81 19 03 \"Non\"")), std::string::npos);
    EXPECT_EQ(vocabulary.GetShop(3), nullptr);
    EXPECT_EQ(vocabulary.GetShop(-1), nullptr);
    EXPECT_EQ(vocabulary.GetInn(2), nullptr);

    TZynVocabulary loaded;
    // Chunks 1, 3 and 40 are no texts: skipped.
    LoadHex(loaded, saved.substr(0, saved.size() - 2) + NormalHex("01 01 \"a\" 03 00 28 01 \"b\" 00"));
    EXPECT_EQ(loaded.GetShop(1)->Texts[0], "Bienvenue");
    EXPECT_EQ(loaded.GetInn(1)->Texts[4], "Non");
    EXPECT_EQ(loaded.Texts[1], "");
    EXPECT_EQ(loaded.Texts[40], "");
    // The skipped chunks are not kept either: saving again gives the bytes from before they were
    // added.
    EXPECT_EQ(SaveHex(loaded), saved);
}

// ---------------------------------------------------------------------------------------------

TEST(SwitchesAndVariables, NamesAndDisplayNames)
{
    TZynSwitchItem sw(12);
    EXPECT_EQ(SaveHex(sw), "00");
    // The id is padded to four digits; the colon appears only when there is a name.
    EXPECT_EQ(sw.GetDisplayName(), "0012");
    sw.Name = "Porte";
    EXPECT_EQ(sw.GetDisplayName(), "0012:Porte");
    EXPECT_EQ(SaveHex(sw), NormalHex("01 05 \"Porte\" 00"));
    TZynVariableItem variable(3);
    LoadHex(variable, "01 02 \"Or\" 00");
    EXPECT_EQ(variable.GetDisplayName(), "0003:Or");
}

TEST(SwitchesAndVariables, MissingRecordsRaiseTheirMessagesOutsideTheEditor)
{
    TZynSwitch switches;
    TZynVariable variables;
    switches.Reset(2);
    variables.Reset(2);
    EXPECT_NE(switches.FindItem(2), nullptr);
    try {
        // Reset(2) made ids 1 and 2, so id 3 is the first one missing. GetItem counts from 0,
        // which makes 2 its first missing index.
        switches.FindItem(3);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Invalid switch assignment.");
    }
    try {
        variables.GetItem(2);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Invalid variable assignment.");
    }
    SetInsideEditor(true);
    EXPECT_EQ(variables.FindItem(3), nullptr);
}

TEST(SwitchesAndVariables, NewAndNamedRecordsStoreTheirBytesAndReloadThem)
{
    const TRecordCase cases[] = {
        RecordCase<TZynSwitchItem>(
            "switch", [](TZynSwitchItem& sw) { sw.Name = "Porte fermée"; }, "00",
            "01 0C \"Porte ferm\" E9 \"e\" 00", 12),
        RecordCase<TZynVariableItem>(
            "variable", [](TZynVariableItem& variable) { variable.Name = "Clés"; }, "00",
            "01 04 \"Cl\" E9 \"s\" 00", 3),
    };
    for (const TRecordCase& c : cases)
        ExpectGoldenBytesAndReload(c);
    ExpectEveryFieldRoundTrips<TZynSwitchItem>(1);
    ExpectEveryFieldRoundTrips<TZynVariableItem>(1);
}

TEST(SwitchesAndVariables, TheListsStoreEveryRecordAfterItsId)
{
    // A count of 3, then each id with its record. Unlike a record, the list has no end mark of its
    // own.
    const char* const stored = "03 01 00 02 01 05 \"Porte\" 00 03 00";
    TZynSwitch switches;
    switches.Reset(3);
    switches.GetItem(1)->Name = "Porte";
    EXPECT_EQ(SaveHex(switches), NormalHex(stored));
    TZynVariable variables;
    TMemoryStream stream(HexToBytes(stored));
    variables.LoadFromStream(stream);
    // With no end mark to stop at, the loader must go by the count and finish exactly after the
    // third record.
    EXPECT_TRUE(stream.AtEnd());
    ASSERT_EQ(variables.Count(), 3);
    EXPECT_EQ(variables.GetItem(1)->GetDisplayName(), "0002:Porte");
    EXPECT_EQ(SaveHex(variables), NormalHex(stored));
}
