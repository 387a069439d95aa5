#include "TOV_RT/ZD_Event.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "TOV_RT/FileBounds.h"

namespace {

// Pages a shared block holds: few enough that a map of a handful of events keeps little memory.
constexpr int32_t kPagesPerBlock = 64;

// Stored lines passed over straight from their bytes, as the stream's readers would read them:
// every script is checked at load, and a bounds check per byte through the stream costs more
// than the rest of the load of a page.
class TLineScanner {
public:
    // The lines of Bytes from Position up to End.
    TLineScanner(std::string_view bytes, size_t position, size_t end)
        : FBase(reinterpret_cast<const uint8_t*>(bytes.data())), FAt(FBase + position), FEnd(FBase + end)
    {
    }
    // The lines of the stream's window from its position.
    explicit TLineScanner(const TMemoryStream& stream)
        : TLineScanner(stream.Bytes(), stream.Position(), stream.End())
    {
    }

    bool AtEnd() const { return FAt >= FEnd; }
    size_t Position() const { return static_cast<size_t>(FAt - FBase); }

    // Passes over one line as SkipScriptLine does; false when it is cut short, the position then
    // anywhere inside it.
    bool SkipLine(bool& shortest, bool& closes)
    {
        uint32_t code;
        uint32_t indent;
        uint32_t length;
        uint32_t params;
        if (!Integer(code, shortest) || !Integer(indent, shortest) || !Length(length, shortest))
            return false;
        FAt += length;
        if (!Length(params, shortest))
            return false;
        for (; params > 0; --params)
            if (!Integer(length, shortest))
                return false;
        closes = code == 0 && indent == 0;
        return true;
    }

private:
    // ReadInteger(stream, shortest) of the bytes; false when they end first.
    bool Integer(uint32_t& value, bool& shortest)
    {
        if (FAt >= FEnd)
            return false;
        const uint8_t first = *FAt++;
        value = first & 0x7F;
        if (first < 0x80)
            return true;
        const uint8_t* start = FAt - 1;
        for (;;) {
            if (FAt >= FEnd)
                return false;
            const uint8_t byte = *FAt++;
            value = (value << 7) | (byte & 0x7F);
            if (byte < 0x80)
                break;
        }
        const size_t read = static_cast<size_t>(FAt - start);
        if (first == 0x80 || read > 5 || (read == 5 && first > 0x8F))
            shortest = false;
        return true;
    }
    // ReadLength(stream, shortest): a count no larger than the bytes left.
    bool Length(uint32_t& value, bool& shortest)
    {
        return Integer(value, shortest) && value <= static_cast<uint32_t>(INT32_MAX) &&
               value <= static_cast<size_t>(FEnd - FAt);
    }

    const uint8_t* FBase;
    const uint8_t* FAt;
    const uint8_t* FEnd;
};

// What one pass over stored lines finds without keeping them.
struct TEventScriptScan {
    size_t Lines = 0;       // whole lines
    bool Whole = true;      // false: the last line is cut short
    bool Shortest = true;   // encoding the lines gives these bytes back
    bool Closed = false;    // the last line is a closing line
};

TEventScriptScan ScanLines(TLineScanner lines)
{
    TEventScriptScan scan;
    for (; !lines.AtEnd(); ++scan.Lines)
        if (!lines.SkipLine(scan.Shortest, scan.Closed)) {
            scan.Whole = false;
            break;
        }
    return scan;
}

// The number of lines from the position to the end, so the list is sized once.
size_t CountLines(TMemoryStream& stream) { return ScanLines(TLineScanner(stream)).Lines; }

// Appends the Count lines from the position to the end; a cut-short line raises, the lines
// before it kept.
void DecodeLines(TMemoryStream& stream, std::vector<TZynEventScriptLine>& lines, size_t count)
{
    lines.reserve(lines.size() + count);
    while (!stream.AtEnd()) {
        TZynEventScriptLine& line = lines.emplace_back();
        line.Code = ReadInteger(stream);
        line.Indent = ReadInteger(stream);
        ReadString(stream, line.Text);
        line.Params.resize(ReadLength(stream));
        for (int32_t& param : line.Params)
            param = ReadInteger(stream);
    }
}

// The event editors never remove the closing line; a script read without one (also one cut
// short) gets it back.
void CloseScript(TZynEventScriptList& lines)
{
    if (lines.Count() == 0) {
        lines.Add(TZynEventScriptLine());
        return;
    }
    const TZynEventScriptLine& last = *lines.GetLine(lines.Count() - 1);
    if (last.Code != 0 || last.Indent != 0)
        lines.Add(TZynEventScriptLine());
}

}  // namespace

int32_t TZynEventScriptParams::at(size_t index) const
{
    if (index >= FSize)
        throw std::out_of_range("script line parameter");
    return data()[index];
}

void TZynEventScriptParams::resize(size_t count, int32_t value)
{
    const size_t kept = std::min<size_t>(count, FSize);
    if (count <= kInPlace) {
        if (FSize > kInPlace) {
            int32_t* heap = HeapValues();
            std::copy_n(heap, kept, FInPlace);
            delete[] heap;
        }
        std::fill(FInPlace + kept, FInPlace + count, value);
    } else if (count != FSize) {
        int32_t* values = new int32_t[count];
        std::copy_n(data(), kept, values);
        std::fill(values + kept, values + count, value);
        Free();
        std::memcpy(FInPlace, &values, sizeof values);
    }
    FSize = static_cast<uint32_t>(count);
}

void TZynEventScriptParams::Assign(const int32_t* values, size_t count)
{
    Free();
    FSize = 0;
    int32_t* target = FInPlace;
    if (count > kInPlace) {
        target = new int32_t[count];
        std::memcpy(FInPlace, &target, sizeof target);
    }
    std::copy_n(values, count, target);
    FSize = static_cast<uint32_t>(count);
}

bool SkipScriptLine(TMemoryStream& stream, bool& shortest)
{
    TLineScanner line(stream);
    bool closes = false;
    if (!line.SkipLine(shortest, closes))
        ThrowStreamReadError();
    stream.SetPosition(line.Position());
    return closes;
}

const TZynEventScriptLine* TZynEventScriptList::GetLine(int32_t index) const
{
    Reach();
    if (index < 0 || index >= Count())
        throw EListError(index);
    return &FLines[index];
}

TZynEventScriptLine* TZynEventScriptList::GetLine(int32_t index)
{
    return const_cast<TZynEventScriptLine*>(std::as_const(*this).GetLine(index));
}

void TZynEventScriptList::Add(TZynEventScriptLine line)
{
    Reach();
    FLines.push_back(std::move(line));
}

void TZynEventScriptList::Delete(int32_t index)
{
    Reach();
    if (index < 0 || index >= Count())
        throw EListError(index);
    FLines.erase(FLines.begin() + index);
}

void TZynEventScriptList::InsertLines(int32_t index, const TZynEventScriptList& source,
                                      int32_t indentDelta)
{
    TOV_ASSERT(index >= 0 && index <= Count());
    TOV_ASSERT(source.Count() > 0);
    TOV_ASSERT(Count() > 0);
    Reach();
    source.Reach();
    const int32_t baseIndent = FLines[std::min(index, Count() - 1)].Indent;
    const int32_t firstIndent = source.FLines.front().Indent;
    // Copies first: Source may be this list.
    std::vector<TZynEventScriptLine> copies = source.FLines;
    // Pasted lines may carry any indents: the sum is taken wide and held to the Integer range.
    for (TZynEventScriptLine& copy : copies)
        copy.Indent = static_cast<int32_t>(std::clamp<int64_t>(
            int64_t{baseIndent} + indentDelta + (int64_t{copy.Indent} - firstIndent), INT32_MIN, INT32_MAX));
    FLines.insert(FLines.begin() + index, std::make_move_iterator(copies.begin()),
                  std::make_move_iterator(copies.end()));
}

void TZynEventScriptList::LoadFromStream(TMemoryStream& stream)
{
    Clear();
    DecodeLines(stream, FLines, CountLines(stream));
}

void TZynEventScriptList::Reach() const
{
    if (!FBlock)
        return;
    std::string& block = *FBlock;
    FBlock = nullptr;
    TMemoryStream stream(std::move(block));
    try {
        DecodeLines(stream, FLines, FBlockCount);
    } catch (...) {
        block = stream.TakeBytes();
        throw;
    }
    block = stream.TakeBytes();
    if (FBlockAddsClosing)
        FLines.emplace_back();
}

void TZynEventScriptList::SaveToStream(TMemoryStream& stream) const
{
    Reach();
    TStreamWriter writer(stream);
    char* at = writer.End();
    for (const TZynEventScriptLine& line : FLines) {
        // The code, the indent, the parameter count and the parameters are integers.
        at = writer.Room(at, StringBound(line.Text) + (3 + line.Params.size()) * kIntegerBound);
        at = PutStoredInteger(at, line.Code);
        at = PutStoredInteger(at, line.Indent);
        at = PutStoredString(at, line.Text);
        at = PutStoredInteger(at, line.ParamCount());
        for (int32_t param : line.Params)
            at = PutStoredInteger(at, param);
    }
    writer.Commit(at);
}

void TZynEventScriptList::CopyToClipboard() const
{
    TMemoryStream stream;
    SaveToStream(stream);
    PutStreamBlock(kClipboardScriptLines, stream.Bytes());
}

bool TZynEventScriptList::PasteFromClipboard()
{
    // Lines of a script: the script allowance bounds them.
    std::optional<std::string> block = GetStreamBlock(kClipboardScriptLines, 4 + kScriptAllowance);
    if (!block)
        return false;
    TMemoryStream stream(std::move(*block));
    TZynEventScriptList pasted;
    pasted.LoadFromStream(stream);
    Clear();
    FLines.swap(pasted.FLines);
    return true;
}

// ---------------------------------------------------------------------------------------------

const TCatalogFields& TZynEventCondition::GetFields() const
{
    using F = TCatalogVarData;
    using C = TZynEventCondition;
    static const TCatalogFields fields{
        F::Block<&C::Flags>(1),
        F::Integer<&C::SwitchAId>(2, 1),
        F::Integer<&C::SwitchBId>(3, 1),
        F::Integer<&C::VariableId>(4, 1),
        F::Integer<&C::VariableValue>(5, 0),
        F::Integer<&C::ItemId>(6, 1),
        // Its stored default is 0 but its reset value 1: stored always, so that a hero 0 read
        // from a file is not read back as 1.
        F::Integer<&C::HeroId>(7, 0, 1).Stored(),
        F::Integer<&C::Timer1Seconds>(8, 0),
        F::Integer<&C::Timer2Seconds>(9, 0),
        F::Integer<&C::CompareOp>(10, 1),
    };
    return fields;
}

// ---------------------------------------------------------------------------------------------

void TZynBaseEventPageItem::Reset()
{
    TCatalogItem::Reset();
    Script.assign(4, '\0');  // the closing line alone
    ScriptSize = 4;
    // A record a list loads decodes its own block: the line is not made only to be dropped.
    if (TCatalog::MakingForLoad()) {
        LendScript(1, false, true);
    } else {
        Commands.Clear();
        Commands.Add(TZynEventScriptLine());
    }
}

void TZynBaseEventPageItem::LoadFromStream(TMemoryStream& stream)
{
    TCatalogItem::LoadFromStream(stream);
    DecodeScript();
}

void TZynBaseEventPageItem::CheckStream(TMemoryStream& stream)
{
    CheckChunks(stream, &Script, [](TMemoryStream& script) {
        bool shortest = true;
        while (!script.AtEnd())
            SkipScriptLine(script, shortest);
    });
}

void TZynBaseEventPageItem::SaveToStream(TMemoryStream& stream)
{
    EncodeScript();
    TCatalogItem::SaveToStream(stream);
}

bool TZynBaseEventPageItem::KeepsStoredBlock(const TCatalogVarData& field, std::string_view stored) const
{
    if (field.Place(const_cast<TZynBaseEventPageItem&>(*this)) != &Script)
        return true;
    const TEventScriptScan scan = ScanLines(TLineScanner(stored, 0, stored.size()));
    return scan.Whole && scan.Closed && scan.Shortest;
}

void TZynBaseEventPageItem::DecodeScript()
{
    Commands.Clear();
    const TEventScriptScan scan = ScanLines(TLineScanner(Script, 0, Script.size()));
    if (scan.Whole) {
        LendScript(static_cast<int32_t>(scan.Lines), !scan.Closed, scan.Shortest);
        return;
    }
    // Cut short: the lines before the fault are kept, closed, and the fault raised. The block
    // lends its bytes to the stream while it is read.
    TMemoryStream stream(std::move(Script));
    try {
        Commands.LoadFromStream(stream);
    } catch (...) {
        Script = stream.TakeBytes();
        CloseScript(Commands);
        throw;
    }
    TOV_ASSERT(false);
}

void TZynBaseEventPageItem::LendScript(int32_t lines, bool addsClosing, bool isEncoding)
{
    Commands.Clear();
    Commands.FBlock = &Script;
    Commands.FBlockAddsClosing = addsClosing;
    Commands.FBlockCount = lines + (addsClosing ? 1 : 0);
    Commands.FBlockIsEncoding = isEncoding;
}

void TZynBaseEventPageItem::EncodeScript()
{
    if (Commands.FBlock == &Script && Commands.FBlockIsEncoding) {
        // Untouched lines: their block is their encoding, once closed.
        if (Commands.FBlockAddsClosing) {
            Script.append(4, '\0');
            Commands.FBlockAddsClosing = false;
        }
    } else {
        Commands.Reach();
        // The previous block's buffer is reused.
        TMemoryStream stream(std::move(Script));
        stream.Clear();
        Commands.SaveToStream(stream);
        Script = stream.TakeBytes();
    }
    ScriptSize = static_cast<int32_t>(Script.size());
}

// ---------------------------------------------------------------------------------------------

const TCatalogFields& TZynEventPageItem::GetFields() const
{
    using F = TCatalogVarData;
    using P = TZynEventPageItem;
    static const TCatalogFields fields{
        F::Record<&P::Condition>(2),
        F::String<&P::CharSetName>(21, true),
        F::Integer<&P::CharIndex>(22, 0),
        F::Block<&P::Direction>(23, 2),
        F::Integer<&P::Pattern>(24, 1),
        F::Block<&P::Transparent>(25),
        F::Block<&P::MoveType>(31),
        F::Integer<&P::MoveFrequency>(32, 3),
        F::Block<&P::Trigger>(33),
        F::Block<&P::Layer>(34),
        F::Block<&P::Overlap>(35),
        F::Block<&P::AnimationType>(36),
        F::Integer<&P::MoveSpeed>(37, 3),
        F::Record<&P::MoveRoute>(41),
        F::Integer<&P::ScriptSize>(51, 0),
        F::VariableBlock<&P::Script, &P::ScriptSize>(52, 1),
    };
    return fields;
}

// ---------------------------------------------------------------------------------------------

const TCatalogFields& TZynEventItem::GetFields() const
{
    using F = TCatalogVarData;
    using E = TZynEventItem;
    static const TCatalogFields fields{
        F::String<&E::Name>(1, true),
        F::Integer<&E::X>(2, 0),
        F::Integer<&E::Y>(3, 0),
        F::List<&E::Pages>(5),
    };
    return fields;
}

void TZynEventItem::Reset()
{
    TCatalogItem::Reset();
    Pages.FPageDue = TCatalog::MakingForLoad();
    if (!Pages.FPageDue)
        Pages.GetOrCreate(1);
}

void TZynEventItem::LoadFromStream(TMemoryStream& stream)
{
    TCatalogItem::LoadFromStream(stream);
    if (std::exchange(Pages.FPageDue, false))
        Pages.GetOrCreate(1);
}

// ---------------------------------------------------------------------------------------------

void TZynEvent::LoadFromStream(TMemoryStream& stream)
{
    const TCatalog::TSharedBlocks pages(TZynEventPage::Layout(), kPagesPerBlock);
    TCheckedCatalogOf::LoadFromStream(stream);
}
