#include "TOV_RT/ZD_Event.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

bool IsClosingLine(const TZynEventScriptLine& line) { return line.Code == 0 && line.Indent == 0; }

// The number of lines from the position to the end, read without keeping them, so the list is
// sized once. The position is left where it was.
size_t CountLines(TMemoryStream& stream)
{
    const size_t start = stream.Position();
    size_t count = 0;
    try {
        for (; !stream.AtEnd(); ++count)
            SkipScriptLine(stream);
    } catch (const EReadError&) {
        // The decoding that follows meets the same fault and raises it.
    }
    stream.SetPosition(start);
    return count;
}

}  // namespace

void SkipScriptLine(TMemoryStream& stream)
{
    ReadInteger(stream);
    ReadInteger(stream);
    stream.Skip(ReadLength(stream));
    for (int32_t params = ReadLength(stream); params > 0; --params)
        ReadInteger(stream);
}

const TZynEventScriptLine* TZynEventScriptList::GetLine(int32_t index) const
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    return &FLines[index];
}

TZynEventScriptLine* TZynEventScriptList::GetLine(int32_t index)
{
    return const_cast<TZynEventScriptLine*>(std::as_const(*this).GetLine(index));
}

void TZynEventScriptList::Add(TZynEventScriptLine line) { FLines.push_back(std::move(line)); }

void TZynEventScriptList::Delete(int32_t index)
{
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
    FLines.reserve(CountLines(stream));
    while (!stream.AtEnd()) {
        TZynEventScriptLine& line = FLines.emplace_back();
        line.Code = ReadInteger(stream);
        line.Indent = ReadInteger(stream);
        ReadString(stream, line.Text);
        line.Params.resize(ReadLength(stream));
        for (int32_t& param : line.Params)
            param = ReadInteger(stream);
    }
}

void TZynEventScriptList::SaveToStream(TMemoryStream& stream) const
{
    for (const TZynEventScriptLine& line : FLines) {
        WriteInteger(stream, line.Code);
        WriteInteger(stream, line.Indent);
        WriteString(stream, line.Text);
        WriteInteger(stream, line.ParamCount());
        for (int32_t param : line.Params)
            WriteInteger(stream, param);
    }
}

void TZynEventScriptList::CopyToClipboard() const
{
    TMemoryStream stream;
    SaveToStream(stream);
    PutStreamBlock(kClipboardScriptLines, stream.Bytes());
}

bool TZynEventScriptList::PasteFromClipboard()
{
    std::optional<std::string> block = GetStreamBlock(kClipboardScriptLines);
    if (!block)
        return false;
    TMemoryStream stream(std::move(*block));
    TZynEventScriptList pasted;
    pasted.LoadFromStream(stream);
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
    Commands.Clear();
    Commands.Add(TZynEventScriptLine());
}

void TZynBaseEventPageItem::LoadFromStream(TMemoryStream& stream)
{
    TCatalogItem::LoadFromStream(stream);
    DecodeScript();
}

void TZynBaseEventPageItem::CheckStream(TMemoryStream& stream)
{
    CheckChunks(stream, &Script, [](TMemoryStream& script) {
        while (!script.AtEnd())
            SkipScriptLine(script);
    });
}

void TZynBaseEventPageItem::SaveToStream(TMemoryStream& stream)
{
    EncodeScript();
    TCatalogItem::SaveToStream(stream);
}

void TZynBaseEventPageItem::DecodeScript()
{
    // The event editors never remove the closing line; a script read without one (also one
    // cut short) gets it back.
    auto closeScript = [this] {
        if (Commands.Count() == 0 || !IsClosingLine(*Commands.GetLine(Commands.Count() - 1)))
            Commands.Add(TZynEventScriptLine());
    };
    // The block lends its bytes to the stream while it is read.
    TMemoryStream stream(std::move(Script));
    try {
        Commands.LoadFromStream(stream);
    } catch (...) {
        Script = stream.TakeBytes();
        closeScript();
        throw;
    }
    Script = stream.TakeBytes();
    closeScript();
}

void TZynBaseEventPageItem::EncodeScript()
{
    TMemoryStream stream;
    stream.Reserve(Script.size());
    Commands.SaveToStream(stream);
    Script = stream.TakeBytes();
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
    Pages.GetOrCreate(1);
}
