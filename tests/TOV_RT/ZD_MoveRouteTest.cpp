/*
 * Checks move routes: how commands are encoded, how a route is edited, copied and sent through the
 * clipboard, and what happens when its data is cut short. A command is a code followed by the
 * operands that code calls for. A loaded route may keep its block and decode the commands only
 * when they are reached, so the first test compares it with a route decoded at once, in each state
 * it can be saved from. Numbers are stored in groups of seven bits, with the high bit set on every
 * byte but the last.
 */
#include "TOV_RT/ZD_MoveRoute.h"

#include <gtest/gtest.h>

#include "platform/Clipboard.h"
#include "tests/TOV_RT/RecordBytes.h"

namespace {

std::unique_ptr<TZynMoveRouteItem> Command(int32_t code)
{
    auto item = std::make_unique<TZynMoveRouteItem>();
    item->Code = code;
    return item;
}

std::unique_ptr<TZynMoveRouteItem> SoundCommand(const std::string& name, int32_t volume,
                                                int32_t tempo, int32_t balance)
{
    // Code 35 is the sound command, the one whose four sound operands are stored.
    auto item = Command(35);
    item->SoundName = name;
    item->SoundVolume = volume;
    item->SoundTempo = tempo;
    item->SoundBalance = balance;
    return item;
}

// Every field of every command, walked as the route editor walks them.
std::string Described(const TZynMoveRoute& route)
{
    std::string text;
    // Walking Commands is what reaches them, so calling this on a loaded route ends its undecoded
    // state.
    for (const TZynMoveRouteItem* command : route.Commands)
        text += std::to_string(command->Code) + "/" + std::to_string(command->SwitchId) + "/" +
                command->GraphicName + "/" + std::to_string(command->GraphicIndex) + "/" +
                command->SoundName + "/" + std::to_string(command->SoundVolume) + "/" +
                std::to_string(command->SoundTempo) + "/" + std::to_string(command->SoundBalance) + ";";
    return text;
}

// A route of the command block alone, as a file stores it.
std::unique_ptr<TZynMoveRoute> RouteOfBlock(const std::string& block)
{
    // The block is wrapped as chunk 12, and the 0 after it closes the route.
    TMemoryStream stream(ChunkBytes(12, block) + '\0');
    auto route = std::make_unique<TZynMoveRoute>();
    route->LoadFromStream(stream);
    return route;
}

// The same route with every command decoded as the block is read.
std::unique_ptr<TZynMoveRoute> DecodedRouteOfBlock(const std::string& block)
{
    auto route = std::make_unique<TZynMoveRoute>();
    TMemoryStream stream(block);
    // The block has no count and no separators. Each command must read exactly its own operands,
    // or the next code starts at the wrong byte.
    while (!stream.AtEnd()) {
        TZynMoveRouteItem command;
        command.LoadFromStream(stream);
        route->Add(command);
    }
    return route;
}

}  // namespace

TEST(MoveRoute, ALoadedRouteBehavesAsIfEveryCommandWereDecodedOnLoad)
{
    // Some blocks don't have the shortest form. In 80 02 the first group is empty, so the code is
    // 2 and is saved as 02. In the last block the name takes the two bytes E9 80, and the index 8F
    // FF FF FF 7F carries 4 + 28 = 32 bits.
    const char* blocks[] = {
        "00 01 02 0B",
        "20 05 21 81 00 22 02 \"ab\" 03 23 00 0A 0B 0C 1F",
        "",
        "2A 63",                        // codes no player knows
        "80 02 01",                     // a code with an empty first group
        "0B 0C 80 02 0D",               // the same between steps
        "20 80 80 05",                  // a switch with empty first groups
        "FF FF FF FF 7F 01",            // bits above 32
        "22 02 E9 80 8F FF FF FF 7F",   // text outside ASCII; five bytes, none lost
    };
    for (const char* hex : blocks) {
        SCOPED_TRACE(hex);
        const std::string block = HexToBytes(hex);
        const auto decoded = DecodedRouteOfBlock(block);
        const std::string commands = Described(*decoded);
        // The decoded route is the reference, not the block itself, since a block with empty first
        // groups is saved in a shorter form.
        const std::string saved = SaveHex(*decoded);

        // Never reached: counted, saved twice, copied.
        auto route = RouteOfBlock(block);
        // These checks must come before Described touches the route, because they are about
        // commands nobody has reached yet.
        EXPECT_EQ(route->Count(), decoded->Count());
        EXPECT_EQ(route->Commands.empty(), decoded->Commands.empty());
        EXPECT_EQ(SaveHex(*route), saved);
        // Saved a second time to show that the first save left the route unchanged.
        EXPECT_EQ(SaveHex(*route), saved);
        EXPECT_EQ(route->GetCommandData(), decoded->GetCommandData());
        TZynMoveRoute copy;
        copy.Assign(*RouteOfBlock(block));
        EXPECT_EQ(Described(copy), commands);
        EXPECT_EQ(SaveHex(copy), saved);

        // Reached, then saved; changed, then saved.
        EXPECT_EQ(Described(*route), commands);
        EXPECT_EQ(SaveHex(*route), saved);
        // A new route is needed, since the commands of the last one have been reached.
        route = RouteOfBlock(block);
        route->Insert(0, *Command(9));
        auto changed = DecodedRouteOfBlock(block);
        changed->Insert(0, *Command(9));
        EXPECT_EQ(SaveHex(*route), SaveHex(*changed));
        // The empty block has no first command to change.
        if (decoded->Count() > 0) {
            route = RouteOfBlock(block);
            // The change is made through the pointer, without the route being told. A save that
            // still wrote the kept block would lose it.
            route->GetItem(0)->Code = 14;
            decoded->GetItem(0)->Code = 14;
            EXPECT_EQ(SaveHex(*route), SaveHex(*decoded));
        }
    }
}

TEST(MoveRoute, AnEmptyRouteStoresItsEmptyBlockAlone)
{
    TZynMoveRoute route;
    // The command block is written even when empty, as 0C with size 0, while its size chunk 0B is
    // left out.
    EXPECT_EQ(SaveHex(route), "0C 00 00");
    // The route is filled first, so that the load has to clear the command and bring Repeat back
    // to 1.
    route.Repeat = 0;
    route.Add(Command(3));
    LoadHex(route, "0C 00 00");
    EXPECT_EQ(route.Count(), 0);
    EXPECT_EQ(route.Repeat, 1);
    EXPECT_EQ(route.Skippable, 0);
}

TEST(MoveRoute, CommandsEncodeAsTheirCodeAndOperands)
{
    TZynMoveRoute route;
    auto switchOn = Command(32);
    switchOn->SwitchId = 5;
    route.Add(std::move(switchOn));
    // Chunk 0B holds the block's size, 2, and chunk 0C the block: code 32 (20) and switch 5.
    EXPECT_EQ(SaveHex(route), "0B 01 02 0C 02 20 05 00");
    EXPECT_EQ(route.CommandSize, 2);

    TZynMoveRoute sounds;
    sounds.Add(Command(0));
    sounds.Add(Command(1));
    sounds.Add(SoundCommand("(OFF)", 100, 100, 50));
    // The sound command is its code 23, the name with its length 05, then volume 100, tempo 100
    // and balance 50 as 64 64 32.
    EXPECT_EQ(HexBytes(sounds.GetCommandData()), NormalHex("00 01 23 05 \"(OFF)\" 64 64 32"));

    TZynMoveRoute graphic;
    auto change = Command(34);
    change->GraphicName = "Héros";
    change->GraphicIndex = 7;
    graphic.Add(std::move(change));
    graphic.Add(Command(41));
    // The é is stored as the single byte E9, so the length before the name is 5. Index 7 follows,
    // then code 41 (29), which has no operands.
    EXPECT_EQ(HexBytes(graphic.GetCommandData()), NormalHex("22 05 48 E9 72 6F 73 07 29"));
}

TEST(MoveRoute, FlagsAreStoredWhenTheyDifferFromTheirDefaults)
{
    TZynMoveRoute route;
    route.Repeat = 0;
    // Repeat is 1 by default and Skippable 0, so chunk 15 appears only for a Repeat of 0 and chunk
    // 16 only for a Skippable of 1.
    EXPECT_EQ(SaveHex(route), "0C 00 15 01 00 00");
    route.Repeat = 1;
    route.Skippable = 1;
    EXPECT_EQ(SaveHex(route), "0C 00 16 01 01 00");
}

TEST(MoveRoute, LoadThenSaveGivesTheSameBytes)
{
    const std::string stored = NormalHex(
        "0B 01 10 0C 10 20 05 21 81 00 22 02 \"ab\" 03 23 00 0A 0B 0C 1F 15 01 00 16 01 01 00");
    TZynMoveRoute route;
    LoadHex(route, stored);
    ASSERT_EQ(route.Count(), 5);
    // The operand 81 00 is 1 * 128 + 0 = 128, the smallest number that needs two bytes.
    EXPECT_EQ(route.GetItem(1)->SwitchId, 128);
    EXPECT_EQ(route.GetItem(2)->GraphicName, "ab");
    EXPECT_EQ(route.GetItem(3)->SoundTempo, 11);
    EXPECT_EQ(route.GetItem(4)->Code, 31);
    EXPECT_EQ(SaveHex(route), stored);
}

TEST(MoveRoute, ACutShortBlockRaisesTheReadError)
{
    const char* blocks[] = {
        "0C 01 20",              // a switch command without its switch
        "0C 03 22 05 \"a\"",     // a graphic name longer than the block
        "0C 04 23 00 64 64",     // a sound without its balance
    };
    for (const char* bytes : blocks) {
        SCOPED_TRACE(bytes);
        TZynMoveRoute route;
        TMemoryStream stream(HexToBytes(std::string(bytes) + " 00"));
        // The error must come from the load itself, even if commands are decoded later; otherwise
        // it would surface in whatever code reached them first.
        EXPECT_THROW(route.LoadFromStream(stream), EReadError);
    }
    TZynMoveRoute route;
    // Code 33 needs a switch as well, and raw command data is checked just like a loaded block.
    EXPECT_THROW(route.SetCommandData(HexToBytes("21")), EReadError);
}

TEST(MoveRoute, TheSizeFollowsTheBlockThatWasRead)
{
    TZynMoveRoute route;
    // The size chunk claims 9 bytes, but the block has 2. The block's own length wins.
    LoadHex(route, "0B 01 09 0C 02 00 01 00");
    EXPECT_EQ(route.CommandSize, 2);
    EXPECT_EQ(route.Count(), 2);
}

TEST(MoveRoute, CommandDataCarriesARouteInsideOtherData)
{
    TZynMoveRoute route;
    // This command is replaced, not extended: SetCommandData leaves just the two commands of its
    // data.
    route.Add(Command(8));
    route.SetCommandData(HexToBytes("20 07 02"));
    ASSERT_EQ(route.Count(), 2);
    EXPECT_EQ(route.GetItem(0)->SwitchId, 7);
    EXPECT_EQ(route.GetItem(1)->Code, 2);
    route.Delete(0);
    EXPECT_EQ(HexBytes(route.GetCommandData()), "02");
    EXPECT_EQ(route.CommandSize, 1);
}

TEST(MoveRoute, EditingTheCommandList)
{
    TZynMoveRoute route;
    route.Add(Command(1));
    route.Insert(0, Command(2));
    // Position 2 equals the count and appends, giving 2, 1, 3. Insert accepts 0 to the count,
    // while GetItem and Delete stop one short of it.
    route.Insert(2, Command(3));
    EXPECT_EQ(route.GetItem(0)->Code, 2);
    EXPECT_EQ(route.GetItem(2)->Code, 3);
    EXPECT_THROW(route.GetItem(3), EListError);
    EXPECT_THROW(route.GetItem(-1), EListError);
    EXPECT_THROW(route.Insert(4, Command(1)), EListError);
    EXPECT_THROW(route.Delete(3), EListError);
    route.Reset();
    EXPECT_EQ(route.Count(), 0);
}

TEST(MoveRoute, AssignCopiesCommandsAndFlags)
{
    TZynMoveRoute source;
    source.Add(SoundCommand("Pas", 80, 90, 10));
    source.Skippable = 1;
    TZynMoveRoute target;
    // The target holds a command of its own, so a count of 1 after Assign shows that it was
    // replaced.
    target.Add(Command(5));
    target.Assign(source);
    ASSERT_EQ(target.Count(), 1);
    EXPECT_EQ(target.GetItem(0)->SoundName, "Pas");
    EXPECT_EQ(target.GetItem(0)->SoundBalance, 10);
    EXPECT_EQ(target.Skippable, 1);
}

TEST(MoveRoute, OneCommandTravelsThroughTheClipboard)
{
    auto command = SoundCommand("(OFF)", 100, 100, 50);
    command->CopyToClipboard();
    // The data starts with its length in four bytes, lowest first: 0A for the code, the name's
    // length, five letters and three numbers.
    EXPECT_EQ(HexBytes(*Clipboard().GetData(kClipboardMoveCommand, kAnyClipboardSize)),
              NormalHex("0A 00 00 00 23 05 \"(OFF)\" 64 64 32"));
    TZynMoveRouteItem pasted;
    EXPECT_TRUE(pasted.PasteFromClipboard());
    EXPECT_EQ(pasted.Code, 35);
    EXPECT_EQ(pasted.SoundVolume, 100);

    // A switch command without its switch. Pasting raises, and the target keeps its code because
    // nothing is taken over before the whole command is read.
    Clipboard().SetData(kClipboardMoveCommand, HexToBytes("01 00 00 00 20"));
    TZynMoveRouteItem kept;
    kept.Code = 4;
    EXPECT_THROW(kept.PasteFromClipboard(), EReadError);
    EXPECT_EQ(kept.Code, 4);
    Clipboard().SetData(566, "");
    EXPECT_FALSE(kept.PasteFromClipboard());
    // A move code beyond the known ones is refused.
    for (const char* block : {"01 00 00 00 2A", "05 00 00 00 8F FF FF FF 7F"}) {
        Clipboard().SetData(kClipboardMoveCommand, HexToBytes(block));
        EXPECT_FALSE(kept.PasteFromClipboard()) << block;
        EXPECT_EQ(kept.Code, 4);
    }
}

TEST(MoveRoute, CommandNames)
{
    const struct {
        int32_t Code;
        const char* Name;
    } cases[] = {{0, "Pas vers haut"},     {10, "Fuit le héros de un pas"},
                 {16, "90° à droite"},     {32, "Interr. ON"},
                 {35, "Effet sonore "},    {36, "Mode fantôme ON"},
                 {40, "+ transparent  "}, {41, "- transparent "}};
    for (const auto& c : cases) {
        std::string name;
        GetMoveCommandName(c.Code, name);
        EXPECT_EQ(name, c.Name);
    }
    // Codes outside 0 to 41 leave the string as it was, so a caller must set it beforehand if it
    // needs an empty name.
    std::string kept = "kept";
    GetMoveCommandName(42, kept);
    GetMoveCommandName(-1, kept);
    EXPECT_EQ(kept, "kept");
}
