// Command blocks and move routes come from project files, clipboard blocks and command
// parameters: any bytes must decode or raise EReadError, and what decoded must encode, decode
// and encode again to the same bytes.
#include <cstdint>
#include <string>

#include "TOV_RT/ZD_Event.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Clipboard.h"

namespace {

std::string Encoded(const TZynEventScriptList& lines)
{
    TMemoryStream stream;
    lines.SaveToStream(stream);
    return stream.TakeBytes();
}

void Script(const std::string& bytes)
{
    TZynEventScriptList lines;
    TMemoryStream stream(bytes);
    try {
        lines.LoadFromStream(stream);
    } catch (const EReadError&) {
        return;
    }
    const std::string once = Encoded(lines);
    TZynEventScriptList again;
    TMemoryStream reread(once);
    again.LoadFromStream(reread);
    Check(Encoded(again) == once);

    // Pasted into a page's script before and after its closing line.
    if (lines.Count() > 0) {
        TZynEventPageItem page(1);
        page.Commands.InsertLines(0, lines, 1);
        page.Commands.InsertLines(page.Commands.Count(), lines, -1);
        Check(page.Commands.Count() == 1 + lines.Count() * 2);
    }
}

void DecodeScript(TZynEventPageItem& page, const std::string& bytes)
{
    page.Script = bytes;
    try {
        page.DecodeScript();
    } catch (const EReadError&) {
    }
}

void Page(const std::string& bytes)
{
    TZynEventPageItem page(1);
    DecodeScript(page, bytes);
    const int32_t count = page.Commands.Count();
    const TZynEventScriptLine& last = *page.Commands.GetLine(count - 1);
    Check(last.Code == 0 && last.Indent == 0);
    page.EncodeScript();
    Check(static_cast<size_t>(page.ScriptSize) == page.Script.size());

    // Saved with no line reached: the same lines and bytes.
    TZynEventPageItem untouched(1);
    DecodeScript(untouched, bytes);
    Check(untouched.Commands.Count() == count);
    untouched.EncodeScript();
    Check(untouched.Script == page.Script);
}

void Route(const std::string& bytes)
{
    TZynMoveRoute route;
    try {
        route.SetCommandData(bytes);
    } catch (const EReadError&) {
        return;
    }
    const std::string once = route.GetCommandData();
    TZynMoveRoute again;
    again.SetCommandData(once);
    Check(again.GetCommandData() == once);

    // With every command reached: the same count and bytes.
    TZynMoveRoute reached;
    reached.SetCommandData(bytes);
    size_t count = 0;
    for (const TZynMoveRouteItem* command : reached.Commands)
        count += command != nullptr;
    Check(count == reached.Commands.size() && reached.Count() == route.Count());
    Check(reached.GetCommandData() == once);
}

void Clipboards(const std::string& bytes)
{
    Clipboard().SetData(kClipboardScriptLines, bytes);
    TZynEventScriptList lines;
    try {
        lines.PasteFromClipboard();
    } catch (const EReadError&) {
        Check(lines.Count() == 0);
    }
    Clipboard().SetData(kClipboardMoveCommand, bytes);
    TZynMoveRouteItem command;
    try {
        command.PasteFromClipboard();
    } catch (const EReadError&) {
        Check(command.Code == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Script(bytes);
    Page(bytes);
    Route(bytes);
    Clipboards(bytes);
    return 0;
}
