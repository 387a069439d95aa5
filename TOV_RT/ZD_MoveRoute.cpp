/*
 * Turns move routes between their stored byte block and an array of commands, and carries single
 * commands through the clipboard. A load fills CommandBlock, then walks it once to count and check
 * the commands; the bytes are then parked in Commands and decoded only when something asks for the
 * items. Saving runs the other way: the block and CommandSize are rebuilt before the fields are
 * written. Skipping, reading and writing each hold their own switch over the codes with operands,
 * and the three must agree on the operand layout.
 */
#include "TOV_RT/ZD_MoveRoute.h"

#include <array>

#include "TOV_RT/FileBounds.h"

namespace {

// Indexed by move code, so the order is the meaning: entry 32 is kMoveSwitchOn, entry 35
// kMovePlaySound. Raising kMoveCodeCount without adding a name still compiles and leaves a null
// pointer at the end, which must not reach a std::string.
constexpr std::array<const char*, kMoveCodeCount> kMoveCommandNames = {
    "Pas vers haut", "Pas vers droite", "Pas vers bas", "Pas vers gauche", "Pas droite/haut",
    "Pas droite/bas", "Pas gauche/bas", "Pas gauche/haut", "Pas direction aléa",
    "Pas vers le héros", "Fuit le héros de un pas", "Pas en avant", "Regarde haut",
    "Regarde droite", "Regarde bas", "Regarde gauche", "90° à droite", "90° à gauche",
    "Tourne de 180°", "90° direction aléatoire", "Regarde dir aléatoire", "Regarde le héros",
    "Tourne le dos au héros", "Attend un peu", "Début du saut", "Fin du saut", "Fixe direction",
    "Fin de fixation", "Accélérer mouvement", "Ralentir mouvement", "Augmenter fréquence",
    "Diminuer fréquence", "Interr. ON", "Interr. OFF", "Changer apparence", "Effet sonore ",
    "Mode fantôme ON", "Mode fantôme OFF", "Arrêter anim.", "Reprendre anim.",
    "+ transparent  ", "- transparent "};

// Passes over one stored command.
void SkipMoveCommand(TMemoryStream& stream, bool& shortest)
{
    // Integers that follow the code, or follow the text where there is one. The layout mirrors
    // ReadCommand, and an unknown code counts as having none in both.
    int32_t integers = 0;
    switch (ReadInteger(stream, shortest)) {
    case kMoveSwitchOn:
    case kMoveSwitchOff:
        integers = 1;
        break;
    case kMoveChangeGraphic:
        stream.Skip(ReadLength(stream, shortest));
        integers = 1;
        break;
    case kMovePlaySound:
        stream.Skip(ReadLength(stream, shortest));
        integers = 3;
        break;
    default:
        break;
    }
    for (int32_t i = 0; i < integers; ++i)
        ReadInteger(stream, shortest);
}

}  // namespace

size_t SkipMoveCommands(TMemoryStream& stream, bool& shortest)
{
    const std::string& bytes = stream.Bytes();
    size_t count = 0;
    while (!stream.AtEnd()) {
        // Most commands are one byte: a code that carries no operands.
        size_t at = stream.Position();
        // The bytes 11, 32, 5 show both paths: 11 is counted here, 32 stops the scan, and
        // SkipMoveCommand then takes 32 with its operand 5, for a count of 2. A byte from 0x80 up
        // also stops it, since that code runs over several bytes.
        for (const size_t end = stream.End(); at < end; ++at, ++count) {
            const auto code = static_cast<uint8_t>(bytes[at]);
            if (code >= 0x80 || (code >= kMoveSwitchOn && code <= kMovePlaySound))
                break;
        }
        // The scan moved only its local index, so the stream has to catch up before it is read
        // again.
        stream.SetPosition(at);
        if (!stream.AtEnd()) {
            SkipMoveCommand(stream, shortest);
            ++count;
        }
    }
    return count;
}

namespace {

// Reads a code and its operands into a command that is clear.
void ReadCommand(TMemoryStream& stream, TZynMoveRouteItem& command)
{
    command.Code = ReadInteger(stream);
    switch (command.Code) {
    case kMoveSwitchOn:
    case kMoveSwitchOff:
        command.SwitchId = ReadInteger(stream);
        break;
    case kMoveChangeGraphic:
        ReadString(stream, command.GraphicName);
        command.GraphicIndex = ReadInteger(stream);
        break;
    case kMovePlaySound:
        ReadString(stream, command.SoundName);
        command.SoundVolume = ReadInteger(stream);
        command.SoundTempo = ReadInteger(stream);
        command.SoundBalance = ReadInteger(stream);
        break;
    default:
        break;
    }
}

// Appends the Count commands from the position to the end, each read into its place.
void DecodeRouteCommands(TMemoryStream& stream, std::vector<TZynMoveRouteItem>& items, size_t count)
{
    // Count comes from SkipMoveCommands over the same bytes, so the array grows at most once.
    items.reserve(items.size() + count);
    while (!stream.AtEnd())
        ReadCommand(stream, items.emplace_back());
}

// Writes a code that carries operands, and its operands, after At; answers their end.
char* PutCommandWithOperands(TStreamWriter& writer, char* at, const TZynMoveRouteItem& command)
{
    switch (command.Code) {
    case kMoveSwitchOn:
    case kMoveSwitchOff:
        at = PutStoredInteger(writer.Room(at, 2 * kIntegerBound), command.Code);
        return PutStoredInteger(at, command.SwitchId);
    case kMoveChangeGraphic:
        at = writer.Room(at, StringBound(command.GraphicName) + 2 * kIntegerBound);
        at = PutStoredString(PutStoredInteger(at, command.Code), command.GraphicName);
        return PutStoredInteger(at, command.GraphicIndex);
    // PutCommand sends only codes 32 to 35 here, which leaves 35. Room is asked for the whole
    // command at once: the text's bound plus four integers, the code and three sound numbers.
    default:  // kMovePlaySound
        at = writer.Room(at, StringBound(command.SoundName) + 4 * kIntegerBound);
        at = PutStoredString(PutStoredInteger(at, command.Code), command.SoundName);
        at = PutStoredInteger(at, command.SoundVolume);
        at = PutStoredInteger(at, command.SoundTempo);
        return PutStoredInteger(at, command.SoundBalance);
    }
}

// Writes a code and the operands it carries after At; answers their end. Inline: most commands
// are a code alone.
inline char* PutCommand(TStreamWriter& writer, char* at, const TZynMoveRouteItem& command)
{
    // This range test relies on the four codes with operands being consecutive.
    if (command.Code >= kMoveSwitchOn && command.Code <= kMovePlaySound)
        return PutCommandWithOperands(writer, at, command);
    return PutStoredInteger(writer.Room(at, kIntegerBound), command.Code);
}

}  // namespace

void TZynMoveRouteItem::Clear() { *this = TZynMoveRouteItem(); }

void TZynMoveRouteItem::LoadFromStream(TMemoryStream& stream)
{
    // ReadCommand sets just the members its code uses, so without this the operands of an earlier
    // command would survive.
    Clear();
    ReadCommand(stream, *this);
}

void TZynMoveRouteItem::SaveToStream(TMemoryStream& stream) const
{
    TStreamWriter writer(stream);
    writer.Commit(PutCommand(writer, writer.End(), *this));
}

void TZynMoveRouteItem::CopyToClipboard() const
{
    TMemoryStream stream;
    SaveToStream(stream);
    PutStreamBlock(kClipboardMoveCommand, stream.Bytes());
}

// Reads into a separate command, so this one keeps its values when the block is absent, cut short
// or refused.
bool TZynMoveRouteItem::PasteFromClipboard()
{
    // Its size and a command: a code, a name and three numbers at most.
    constexpr uint64_t kMaxSize = 4 + kLongestStoredInteger + kLongestStoredInteger + kLongestText + 3 * kLongestStoredInteger;
    std::optional<std::string> block = GetStreamBlock(kClipboardMoveCommand, kMaxSize);
    if (!block)
        return false;
    TMemoryStream stream(std::move(*block));
    TZynMoveRouteItem pasted;
    pasted.LoadFromStream(stream);
    // Another program's block may carry a move that no player knows.
    if (pasted.Code < 0 || pasted.Code >= kMoveCodeCount)
        return false;
    *this = pasted;
    return true;
}

// ---------------------------------------------------------------------------------------------

TZynMoveRoute::TZynMoveRoute() { Reset(); }

const TCatalogFields& TZynMoveRoute::GetFields() const
{
    using F = TCatalogVarData;
    // CommandSize comes before the block whose length it gives. Repeat defaults to 1 here, unlike
    // its member initialiser.
    static const TCatalogFields fields{
        F::Integer<&TZynMoveRoute::CommandSize>(11, 0),
        F::VariableBlock<&TZynMoveRoute::CommandBlock, &TZynMoveRoute::CommandSize>(12, 1),
        F::Boolean<&TZynMoveRoute::Repeat>(21, 1),
        F::Boolean<&TZynMoveRoute::Skippable>(22, 0),
    };
    return fields;
}

void TZynMoveRoute::Reset()
{
    // The field table does not know Commands, so the list is cleared separately.
    TCatalogBaseItem::Reset();
    Commands.clear();
}

void TZynMoveRoute::LoadFromStream(TMemoryStream& stream)
{
    // Has to run first: it fills the CommandBlock that DecodeCommands consumes.
    TCatalogBaseItem::LoadFromStream(stream);
    DecodeCommands();
}

void TZynMoveRoute::CheckStream(TMemoryStream& stream)
{
    // Only the exception for a cut-short command matters here; the count and the flag are dropped.
    CheckChunks(stream, &CommandBlock, [](TMemoryStream& block) {
        bool shortest = true;
        SkipMoveCommands(block, shortest);
    });
}

void TZynMoveRoute::SaveToStream(TMemoryStream& stream)
{
    // Has to precede the base save, which writes CommandSize and CommandBlock as they stand.
    EncodeCommands();
    TCatalogBaseItem::SaveToStream(stream);
}

// Changes mutable members although it is const, so even readers on different threads need a lock.
// The caller may alter the commands through the reference, so the parked block is given up for
// good and the next save encodes afresh. FItems is empty whenever a block is parked, so decoding
// by appending keeps the order.
std::vector<TZynMoveRouteItem>& TZynMoveCommands::Items() const
{
    if (FBlockCount) {
        TMemoryStream stream(std::move(FBlock));
        FBlock.clear();
        const size_t count = FBlockCount;
        FBlockCount = 0;
        DecodeRouteCommands(stream, FItems, count);
    }
    return FItems;
}

TZynMoveRouteItem* TZynMoveRoute::GetItem(int32_t index) const
{
    // Count() answers from the parked block too, so a bad index raises without decoding anything.
    if (index < 0 || index >= Count())
        throw EListError(index);
    return &Commands.Items()[index];
}

void TZynMoveRoute::Add(const TZynMoveRouteItem& item) { Commands.Items().push_back(item); }

void TZynMoveRoute::Insert(int32_t index, const TZynMoveRouteItem& item)
{
    // An index equal to Count() is allowed and appends.
    if (index < 0 || index > Count())
        throw EListError(index);
    std::vector<TZynMoveRouteItem>& items = Commands.Items();
    items.insert(items.begin() + index, item);
}

void TZynMoveRoute::Delete(int32_t index)
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    std::vector<TZynMoveRouteItem>& items = Commands.Items();
    items.erase(items.begin() + index);
}

void TZynMoveRoute::DecodeCommands()
{
    // The stream takes the block over rather than copying it.
    TMemoryStream stream(std::move(CommandBlock));
    // A moved-from string has unspecified contents, so it is emptied explicitly.
    CommandBlock.clear();
    // Checked whole first: a cut-short block raises here, never when the commands are reached.
    bool shortest = true;
    const size_t count = SkipMoveCommands(stream, shortest);
    if (count == 0)
        return;
    // The check ran to the end of the stream; decoding needs it back at the start.
    stream.SetPosition(0);
    // A parked block can only stand for the whole list. With commands already present, the new
    // ones are decoded at once and appended; Items() first decodes a block still parked.
    if (Commands.empty()) {
        Commands.FBlock = stream.TakeBytes();
        Commands.FBlockCount = count;
        Commands.FBlockIsEncoding = shortest;
        return;
    }
    DecodeRouteCommands(stream, Commands.Items(), count);
}

void TZynMoveRoute::EncodeCommands()
{
    // Untouched commands go back byte for byte, by copy because the parked block still stands for
    // them. A block with longer encodings than needed is decoded and written again instead.
    if (Commands.FBlockCount && Commands.FBlockIsEncoding) {
        CommandBlock = Commands.FBlock;
    } else {
        // The previous block's buffer is reused; most commands take one byte.
        TMemoryStream stream(std::move(CommandBlock));
        stream.Clear();
        stream.Reserve(Commands.size());
        {
            TStreamWriter writer(stream);
            char* at = writer.End();
            for (const TZynMoveRouteItem& command : Commands.Items())
                at = PutCommand(writer, at, command);
            writer.Commit(at);
        }
        CommandBlock = stream.TakeBytes();
    }
    // Counts bytes, not commands: code 32 with switch 5 alone gives 2.
    CommandSize = static_cast<int32_t>(CommandBlock.size());
}

void TZynMoveRoute::SetCommandData(const std::string& data)
{
    // Without this DecodeCommands would append to the old route. The old commands are therefore
    // already gone if the new data turns out to be cut short.
    Commands.clear();
    CommandBlock = data;
    CommandSize = static_cast<int32_t>(CommandBlock.size());
    DecodeCommands();
}

std::string TZynMoveRoute::GetCommandData()
{
    // Leaves CommandBlock filled as well, so calling DecodeCommands right after would append every
    // command a second time.
    EncodeCommands();
    return CommandBlock;
}

void GetMoveCommandName(int32_t code, std::string& name)
{
    if (code >= 0 && code < static_cast<int32_t>(kMoveCommandNames.size()))
        name = kMoveCommandNames[code];
}
