/*
 * Checks event scripts, conditions, pages and map events by comparing them with exact stored bytes
 * and by loading what was saved. The local helpers build script lines, encode or describe whole
 * lists, and make two kinds of page from one script block: one loaded from its chunk and one
 * filled from lines decoded beforehand, which serves as the reference. The tests climb from single
 * lines to line lists, then to pages that hold a list as a chunk, then to events that hold pages.
 * Damaged input, clipboard transfer and list lookups are covered along the way.
 */
#include "TOV_RT/ZD_Event.h"

#include <gtest/gtest.h>

#include "platform/Clipboard.h"
#include "tests/TOV_RT/ListReadings.h"
#include "tests/TOV_RT/RecordBytes.h"

namespace {

// The defaults give a line with empty text and no parameters, which encodes as its code and indent
// followed by two zero bytes. With code 0 and indent 0 that is the four-byte closing line.
TZynEventScriptLine Line(int32_t code, int32_t indent, const std::string& text = "",
                         std::vector<int32_t> params = {})
{
    TZynEventScriptLine line;
    line.Code = code;
    line.Indent = indent;
    line.Text = text;
    line.Params = std::move(params);
    return line;
}

// Each pair is a code and an indent. It appends to the lines already present, so a target that
// needs a closing line must list {0, 0} itself.
void AddLines(TZynEventScriptList& list, std::initializer_list<std::pair<int32_t, int32_t>> lines)
{
    for (const auto& [code, indent] : lines)
        list.Add(Line(code, indent));
}

// Lets a test compare the nesting of a whole list at once, since inserting lines rewrites indents
// and leaves the other fields alone.
std::vector<int32_t> Indents(const TZynEventScriptList& list)
{
    std::vector<int32_t> indents;
    for (int32_t i = 0; i < list.Count(); ++i)
        indents.push_back(list.GetLine(i)->Indent);
    return indents;
}

// The result is the bare run of lines, with no count, length or end mark around them. A reader
// therefore continues until the stream ends.
std::string EncodedLines(const TZynEventScriptList& list)
{
    TMemoryStream stream;
    list.SaveToStream(stream);
    return HexBytes(stream.Bytes());
}

// Every field of every line, to compare two lists.
std::string Described(const TZynEventScriptList& list)
{
    std::string text;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TZynEventScriptLine& line = *list.GetLine(i);
        text += std::to_string(line.Code) + "/" + std::to_string(line.Indent) + "/" + line.Text;
        for (int32_t param : line.Params)
            text += "," + std::to_string(param);
        text += ";";
    }
    return text;
}

// Loads a page of the script block alone, as a file stores it.
void LoadScriptBlock(TZynEventPageItem& page, const std::string& block)
{
    // Chunk 52 is written without the size chunk 51, so loading has to take the script's length
    // from the chunk itself. The final zero byte ends the page record.
    TMemoryStream stream(ChunkBytes(52, block) + '\0');
    page.LoadFromStream(stream);
}

std::unique_ptr<TZynEventPageItem> PageOfScript(const std::string& block)
{
    auto page = std::make_unique<TZynEventPageItem>(1);
    LoadScriptBlock(*page, block);
    return page;
}

// The same page with every line decoded as the block is read, closed as a loaded page is.
std::unique_ptr<TZynEventPageItem> DecodedPageOfScript(const std::string& block)
{
    // Decoding into a separate list first gives a reference that does not depend on how a page
    // loads its script chunk.
    TZynEventScriptList lines;
    TMemoryStream stream(block);
    lines.LoadFromStream(stream);
    auto page = std::make_unique<TZynEventPageItem>(1);
    // A new page already holds a closing line. Left in place, it would stand ahead of the decoded
    // lines and every comparison would be off by one line.
    page->Commands.Clear();
    for (int32_t i = 0; i < lines.Count(); ++i)
        page->Commands.Add(*lines.GetLine(i));
    const int32_t count = page->Commands.Count();
    // Both the code and the indent must be 0 for a line to close the script. A last line with code
    // 0 at depth 1 still gets a closing line after it, and so does an empty list.
    if (count == 0 || page->Commands.GetLine(count - 1)->Code != 0 ||
        page->Commands.GetLine(count - 1)->Indent != 0)
        page->Commands.Add(TZynEventScriptLine());
    return page;
}

// A new condition: its flag block and its hero, whose stored default is 0.
constexpr const char* kNewCondition = "01 01 00 07 01 01 00";
// A new page: the condition, the one-byte blocks, the route and the closing line.
constexpr const char* kNewPage =
    "02 07 01 01 00 07 01 01 00  17 01 02  19 01 00  1F 01 00  21 01 00  22 01 00  23 01 00"
    "  24 01 00  29 03 0C 00 00  33 01 04  34 04 00 00 00 00  00";

}  // namespace

TEST(EventScript, ALineEncodesAsCodeIndentTextAndParameters)
{
    TZynEventScriptList list;
    list.Add(Line(10110, 1, "abc", {5, -1}));
    // Integers are stored in groups of seven bits, highest first, with the top bit set on every
    // byte but the last: 10110 is 78 * 128 + 126, so CE 7E. A negative value is stored as its
    // 32-bit pattern, so -1 takes five bytes, 8F FF FF FF 7F. The 03 counts text bytes and the 02
    // counts parameters.
    EXPECT_EQ(EncodedLines(list), NormalHex("CE 7E 01 03 \"abc\" 02 05 8F FF FF FF 7F"));
    list.Add(Line(0, 0));
    TMemoryStream stream(HexToBytes("CE 7E 01 03 \"abc\" 02 05 8F FF FF FF 7F 00 00 00 00"));
    TZynEventScriptList decoded;
    decoded.LoadFromStream(stream);
    ASSERT_EQ(decoded.Count(), 2);
    const TZynEventScriptLine& first = *decoded.GetLine(0);
    EXPECT_EQ(first.Code, 10110);
    EXPECT_EQ(first.Indent, 1);
    EXPECT_EQ(first.Text, "abc");
    EXPECT_EQ(first.Params, (std::vector<int32_t>{5, -1}));
    // Encoding the decoded lines again catches a difference in the second line, which the field
    // checks above do not look at.
    EXPECT_EQ(EncodedLines(decoded), EncodedLines(list));

    // Text is stored in the code page: its stored length counts those bytes.
    TZynEventScriptList accented;
    accented.Add(Line(10110, 0, "Répète €", {}));
    // Eight characters become eight bytes: the accented letters are E9 and E8, and the euro sign
    // is the single byte 80.
    EXPECT_EQ(EncodedLines(accented), NormalHex("CE 7E 00 08 52 E9 70 E8 74 65 20 80 00"));
}

TEST(EventScript, ACutShortBlockRaisesTheReadError)
{
    // Each block stops at a different field, so every read inside a line has to notice the end of
    // the data. The oversized count, 7F, announces 127 parameters with one byte left.
    const char* blocks[] = {
        "CE 7E 01 03 \"ab\"",             // text cut short
        "CE 7E 01 00 02 05",              // a parameter missing
        "CE 7E 01 00 8F FF FF FF 7F",     // a negative parameter count
        "0A 00 00 7F 01",                 // more parameters than bytes
        "0A",                             // a line cut after its code
    };
    for (const char* bytes : blocks) {
        SCOPED_TRACE(bytes);
        TMemoryStream stream(HexToBytes(bytes));
        TZynEventScriptList list;
        EXPECT_THROW(list.LoadFromStream(stream), EReadError);
    }
}

TEST(EventScript, ParametersPastTheCountReadAsZero)
{
    TZynEventScriptLine line;
    line.SetParamCount(3);
    line.SetParam(2, 9);
    // Writing past the count is ignored rather than growing the line: the count is still 3
    // afterwards and index 5 reads as 0.
    line.SetParam(5, 4);
    EXPECT_EQ(line.ParamCount(), 3);
    EXPECT_EQ(line.GetParam(2), 9);
    EXPECT_EQ(line.GetParam(5), 0);
    EXPECT_EQ(line.GetParam(-1), 0);
    // Shrinking must discard the 9 held at index 2. If it stayed in the storage, growing back to
    // four parameters would bring it out again instead of zeros.
    line.SetParamCount(1);
    line.SetParamCount(4);
    EXPECT_EQ(line.Params, (std::vector<int32_t>{0, 0, 0, 0}));
}

// Up to seven parameters are held in the line, more in a block of their own: every operation
// must give the same values on either side of that limit and across it.
TEST(EventScript, ParametersBehaveAsValuesOnEitherSideOfTheInPlaceLimit)
{
    // 7 is the last count held in the line and 8 the first that needs its own block; 0 and 40
    // cover the ends.
    for (const int32_t count : {0, 1, 6, 7, 8, 9, 40}) {
        SCOPED_TRACE(count);
        std::vector<int32_t> values(count);
        // The values differ from one another and start at -7, so a shifted, repeated or
        // sign-damaged parameter shows up in the comparison.
        for (int32_t i = 0; i < count; ++i)
            values[i] = 1000 * i - 7;
        TZynEventScriptLine line = Line(12010, 1, "texte", values);
        EXPECT_EQ(line.Params, values);
        EXPECT_EQ(line.ParamCount(), count);

        TZynEventScriptLine copy = line;
        if (count > 0)
            copy.Params[count - 1] = 5;
        EXPECT_EQ(line.Params, values);  // the copy is its own
        copy = line;
        EXPECT_EQ(copy.Params, values);
        // The line moved from is then assigned to again, which checks that a move leaves it fit to
        // receive a new value.
        TZynEventScriptLine moved = std::move(copy);
        EXPECT_EQ(moved.Params, values);
        copy = std::move(moved);
        EXPECT_EQ(copy.Params, values);

        // Going from 9 to 3 brings the parameters back under the in-place limit and going from 6
        // to 12 takes them over it. Kept values must survive both ways, and added ones must be 0.
        for (const int32_t resized : {0, 3, 7, 8, 12}) {
            TZynEventScriptLine changed = line;
            changed.SetParamCount(resized);
            std::vector<int32_t> expected = values;
            expected.resize(resized, 0);
            EXPECT_EQ(changed.Params, expected) << "resized to " << resized;
        }

        TZynEventScriptLine grown = line;
        const std::vector<int32_t> added{1, 2, 3};
        // Inserting three values in the middle takes counts 6 and 7 to 9 and 10, so the move to a
        // separate block happens during an insertion, with values to preserve on both sides of the
        // gap.
        grown.Params.insert(grown.Params.begin() + count / 2, added.begin(), added.end());
        std::vector<int32_t> expected = values;
        expected.insert(expected.begin() + count / 2, added.begin(), added.end());
        EXPECT_EQ(grown.Params, expected);

        // Decoded back from its bytes, as a script's lines are.
        TZynEventScriptList list;
        list.Add(line);
        TMemoryStream stream(HexToBytes(EncodedLines(list)));
        TZynEventScriptList decoded;
        decoded.LoadFromStream(stream);
        EXPECT_EQ(Described(decoded), Described(list));
    }
}

// The first inserted line takes the depth of the line at the insertion point plus the given delta,
// and the others keep their distance from that first line.
TEST(EventScript, InsertedLinesTakeTheDepthOfThePlaceTheyArePasted)
{
    TZynEventScriptList list;
    AddLines(list, {{10110, 0}, {12010, 0}, {10110, 1}, {0, 0}});
    TZynEventScriptList source;
    AddLines(source, {{10110, 2}, {10110, 3}, {10, 2}});

    list.InsertLines(2, source, 0);  // before the line at depth 1
    // The source depths 2, 3, 2 become 1, 2, 1: the line at index 2 has depth 1, the delta is 0,
    // and the second source line lies one level deeper than the first.
    EXPECT_EQ(Indents(list), (std::vector<int32_t>{0, 0, 1, 2, 1, 1, 0}));

    // An index equal to the count is accepted and means append. The last line, at depth 0, then
    // gives the base, and the delta of 1 makes the new depths 1, 2, 1.
    list.InsertLines(list.Count(), source, 1);  // at the end: the closing line's depth
    EXPECT_EQ(Indents(list), (std::vector<int32_t>{0, 0, 1, 2, 1, 1, 0, 1, 2, 1}));
    EXPECT_EQ(source.Count(), 3);
    EXPECT_EQ(Indents(source), (std::vector<int32_t>{2, 3, 2}));

    // Copies of its own lines.
    TZynEventScriptList self;
    AddLines(self, {{10110, 1}, {0, 0}});
    // Source and target are the same list, so the insertion must not read lines it has just
    // shifted or added. The expected result is the two original lines twice over.
    self.InsertLines(0, self, 0);
    EXPECT_EQ(Indents(self), (std::vector<int32_t>{1, 0, 1, 0}));

    // Extreme indents from a pasted block stay within the Integer range.
    constexpr int32_t kMin = INT32_MIN, kMax = INT32_MAX;
    // In the first case the base 5 and delta 1 put the first line at 6. The second lies kMax -
    // kMin levels deeper, which overflows 32 bits, so the sum needs a wider type and is then
    // clamped to kMax. The last two cases clamp the first line as well.
    const struct {
        int32_t Base, Delta, First, Second;
        std::vector<int32_t> Expected;
    } cases[] = {
        {5, 1, kMin, kMax, {6, kMax}},
        {5, -1, kMax, kMin, {4, kMin}},
        {kMax, 1, 0, 1, {kMax, kMax}},
        {kMin, -1, 0, -1, {kMin, kMin}},
    };
    for (const auto& c : cases) {
        TZynEventScriptList target, pasted;
        AddLines(target, {{10110, c.Base}});
        AddLines(pasted, {{10110, c.First}, {10110, c.Second}});
        target.InsertLines(0, pasted, c.Delta);
        EXPECT_EQ(Indents(target), (std::vector<int32_t>{c.Expected[0], c.Expected[1], c.Base})) << c.First;
    }
}

// An empty target is refused even at index 0, because it has no line to take a depth from. An
// empty source is refused too, and the final count shows that the refused calls added nothing.
TEST(EventScript, InsertLinesRefusesWhatItCannotDo)
{
    TZynEventScriptList list;
    TZynEventScriptList source;
    AddLines(source, {{10110, 0}});
    EXPECT_THROW(list.InsertLines(0, source, 0), EAssertionFailed);
    AddLines(list, {{0, 0}});
    EXPECT_THROW(list.InsertLines(2, source, 0), EAssertionFailed);
    EXPECT_THROW(list.InsertLines(-1, source, 0), EAssertionFailed);
    TZynEventScriptList empty;
    EXPECT_THROW(list.InsertLines(0, empty, 0), EAssertionFailed);
    EXPECT_EQ(list.Count(), 1);
}

TEST(EventScript, TheListsOwnLines)
{
    TZynEventScriptList list;
    AddLines(list, {{1, 0}, {2, 0}, {3, 0}});
    list.Delete(1);
    EXPECT_EQ(list.GetLine(1)->Code, 3);
    // After the deletion two lines remain, at indexes 0 and 1, so index 2 is now past the end and
    // must raise instead of returning null.
    EXPECT_THROW(list.GetLine(2), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(EventScript, LinesTravelThroughTheClipboardAsAStreamBlock)
{
    TZynEventScriptList copied;
    copied.Add(Line(10110, 2, "é", {1}));
    copied.Add(Line(10, 2));
    copied.CopyToClipboard();
    // The first four bytes are the block's length, lowest byte first: seven bytes for the first
    // line and four for the second make 11, or 0B. The lines follow in their usual encoding, with
    // the accented letter as one byte.
    EXPECT_EQ(HexBytes(*Clipboard().GetData(kClipboardScriptLines, kAnyClipboardSize)),
              "0B 00 00 00 CE 7E 02 01 E9 01 01 0A 02 00 00");

    TZynEventScriptList pasted;
    AddLines(pasted, {{5, 0}});
    EXPECT_TRUE(pasted.PasteFromClipboard());
    // Pasting replaces the list: the line with code 5 added beforehand is gone, otherwise the
    // count would be 3.
    ASSERT_EQ(pasted.Count(), 2);
    EXPECT_EQ(pasted.GetLine(0)->Text, "é");

    // The length 3 matches the data, but the line inside announces five bytes of text that are not
    // there. The error must come before the list is changed, so the two lines from the earlier
    // paste remain.
    Clipboard().SetData(kClipboardScriptLines, HexToBytes("03 00 00 00 0A 00 05"));
    EXPECT_THROW(pasted.PasteFromClipboard(), EReadError);
    EXPECT_EQ(pasted.Count(), 2);
    // Here the line itself is whole, but the length announces nine bytes where four follow.
    Clipboard().SetData(kClipboardScriptLines, HexToBytes("09 00 00 00 0A 00 00 00"));
    EXPECT_THROW(pasted.PasteFromClipboard(), EReadError);
    // Once the clipboard holds another format, pasting reports false. Having nothing to paste is
    // an ordinary outcome, unlike a damaged block, which raises.
    Clipboard().SetData(567, "");
    EXPECT_FALSE(pasted.PasteFromClipboard());
}

// ---------------------------------------------------------------------------------------------

TEST(EventCondition, TheHeroIsAlwaysStored)
{
    TZynEventCondition condition;
    EXPECT_EQ(condition.HeroId, 1);
    EXPECT_EQ(SaveHex(condition), kNewCondition);
    // The 4 must not survive the load: the stored record has no hero chunk, so the hero falls back
    // to the reset value 1.
    condition.HeroId = 4;
    LoadHex(condition, "01 01 10 00");
    EXPECT_EQ(condition.Flags, 0x10);
    EXPECT_EQ(condition.HeroId, 1);
    // A hero 0 read from a file is written back, not dropped for the reset's 1.
    LoadHex(condition, "01 01 00 07 01 00 00");
    EXPECT_EQ(condition.HeroId, 0);
    EXPECT_EQ(SaveHex(condition), "01 01 00 07 01 00 00");
}

TEST(EventCondition, LoadThenSaveGivesTheSameBytes)
{
    // All ten chunks are present, so none can be dropped unnoticed. Chunk 5 holds -1 in five bytes
    // and chunk 8 holds 128 as 81 00, the smallest value that needs two bytes.
    const std::string stored =
        NormalHex("01 01 7F 02 01 03 03 01 04 04 01 05 05 05 8F FF FF FF 7F 06 01 07 07 01 02"
                  " 08 02 81 00 09 01 3B 0A 01 05 00");
    TZynEventCondition condition;
    LoadHex(condition, stored);
    EXPECT_EQ(condition.VariableValue, -1);
    EXPECT_EQ(condition.Timer1Seconds, 128);
    EXPECT_EQ(condition.CompareOp, 5);
    EXPECT_EQ(SaveHex(condition), stored);
}

// ---------------------------------------------------------------------------------------------

TEST(EventPage, ANewPageStoresItsAlwaysWrittenChunks)
{
    TZynEventPageItem page(1);
    // The size and the encoded bytes already agree with the single closing line before any save
    // has taken place.
    EXPECT_EQ(page.ScriptSize, 4);
    EXPECT_EQ(HexBytes(page.Script), "00 00 00 00");
    ASSERT_EQ(page.Commands.Count(), 1);
    EXPECT_EQ(page.Commands.GetLine(0)->Code, 0);
    EXPECT_EQ(page.Commands.GetLine(0)->Indent, 0);
    EXPECT_EQ(page.Commands.GetLine(0)->Text, "");
    EXPECT_EQ(page.Commands.GetLine(0)->ParamCount(), 0);
    EXPECT_EQ(page.Direction, 2);
    EXPECT_EQ(page.MoveRoute.Repeat, 1);
    EXPECT_EQ(SaveHex(page), NormalHex(kNewPage));
}

TEST(EventPage, TheScriptIsEncodedBeforeASave)
{
    TZynEventPageItem page(1);
    TZynEventScriptList lines;
    lines.Add(Line(10110, 0, "abc", {5, -1}));
    // Inserting at index 0 puts the line ahead of the closing line that the new page already has,
    // so the script stays closed.
    page.Commands.InsertLines(0, lines, 0);
    page.CharSetName = "Chara";
    page.Pattern = 0;
    TMemoryStream stream;
    page.SaveToStream(stream);
    EXPECT_EQ(page.ScriptSize, 18);
    const std::string saved = HexBytes(stream.Bytes());
    EXPECT_NE(saved.find(NormalHex("15 05 \"Chara\"")), std::string::npos);
    // A new page writes no chunk 18 at all, so a pattern of 0 differs from the default and has to
    // be stored.
    EXPECT_NE(saved.find(NormalHex("18 01 00")), std::string::npos);
    EXPECT_NE(saved.find(NormalHex("33 01 12 34 12 CE 7E 00 03 \"abc\" 02 05 8F FF FF FF 7F 00 00 00 00")),
              std::string::npos);

    // The different id shows that a page's own bytes do not include it: the page is saved again
    // with identical bytes.
    TZynEventPageItem loaded(3);
    stream.SetPosition(0);
    loaded.LoadFromStream(stream);
    ASSERT_EQ(loaded.Commands.Count(), 2);
    EXPECT_EQ(loaded.Commands.GetLine(0)->Text, "abc");
    EXPECT_EQ(loaded.CharSetName, "Chara");
    EXPECT_EQ(loaded.Pattern, 0);
    EXPECT_EQ(SaveHex(loaded), saved);
}

TEST(EventPage, AScriptWithoutItsClosingLineGetsOne)
{
    const struct {
        const char* Chunks;
        std::vector<int32_t> Codes;
    } cases[] = {
        {"34 00", {0}},                      // chunk 52 empty, chunk 51 missing
        {"33 01 09 34 04 0A 00 00 00", {10, 0}},  // a size larger than the block
        {"34 04 0A 01 00 00", {10, 0}},      // a last line that is not the closing line
        {"34 04 00 01 00 00", {0, 0}},       // code 0, but not at depth 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Chunks);
        TZynEventPageItem page(1);
        LoadHex(page, std::string(c.Chunks) + " 00");
        std::vector<int32_t> codes;
        for (int32_t i = 0; i < page.Commands.Count(); ++i)
            codes.push_back(page.Commands.GetLine(i)->Code);
        EXPECT_EQ(codes, c.Codes);
        // The size must follow the real block and not the stored chunk 51, which is missing in
        // most of these cases and says 9 for a four-byte block in the other.
        EXPECT_EQ(static_cast<size_t>(page.ScriptSize), page.Script.size());
        EXPECT_EQ(page.Commands.GetLine(page.Commands.Count() - 1)->Indent, 0);
    }
}

TEST(EventPage, ACutShortScriptRaisesAndStillEndsWithTheClosingLine)
{
    TZynEventPageItem page(1);
    // The block 0A 00 05 announces five bytes of text and then ends. The page must still be usable
    // after the error, with a closing line at its end.
    EXPECT_THROW(LoadHex(page, "33 01 03 34 03 0A 00 05 00"), EReadError);
    ASSERT_GE(page.Commands.Count(), 1);
    EXPECT_EQ(page.Commands.GetLine(page.Commands.Count() - 1)->Code, 0);
}

// Loading may put off decoding the lines, provided nobody can tell: counting, saving, copying,
// editing and pasting must all give what the decoded reference page gives.
TEST(EventPage, ALoadedScriptBehavesAsIfEveryLineWereDecodedOnLoad)
{
    // Some blocks use a longer form than the encoder writes: 80 0A also reads as 10 but is saved
    // as 0A. Handing such a block back unchanged on save would differ from the reference. The last
    // block has its closing line in the middle, so reading must go on past it and add another at
    // the end.
    const char* blocks[] = {
        "CE 7E 01 03 \"abc\" 02 05 8F FF FF FF 7F 00 00 00 00",  // closed
        "0A 01 00 00",                                          // no closing line
        "",                                                     // empty
        "0A 00 00 00 00 01 00 00",                              // code 0, but at depth 1
        "80 0A 00 00 00 00 00 00 00",                           // a code with an empty first group
        "0A 00 00 80 00 00 00 00 00",                           // a count with an empty first group
        "0A 00 00 01 FF FF FF FF 7F 00 00 00 00",               // bits above 32
        "0A 00 00 01 8F FF FF FF 7F 00 00 00 00",               // five bytes, none lost
        "0A 00 03 E9 80 FF 00 00 00 00 00",                     // text outside ASCII
        "0A 00 00 00 00 00 00 00 0B 00 00 00",                  // a closing line inside
    };
    for (const char* hex : blocks) {
        SCOPED_TRACE(hex);
        const std::string block = HexToBytes(hex);
        const auto decoded = DecodedPageOfScript(block);
        const std::string lines = Described(decoded->Commands);
        const std::string saved = SaveHex(*decoded);

        // Never reached: counted, saved twice, copied.
        auto page = PageOfScript(block);
        EXPECT_EQ(page->Commands.Count(), decoded->Commands.Count());
        EXPECT_EQ(SaveHex(*page), saved);
        EXPECT_EQ(SaveHex(*page), saved);
        TZynEventPageItem copy(2);
        // The source page is a temporary destroyed at the end of this statement, so the copy must
        // own its script and not refer to the source's bytes.
        copy.Assign(*PageOfScript(block));
        EXPECT_EQ(Described(copy.Commands), lines);
        EXPECT_EQ(SaveHex(copy), saved);

        // Reached, then saved.
        EXPECT_EQ(Described(page->Commands), lines);
        EXPECT_EQ(SaveHex(*page), saved);
        page = PageOfScript(block);
        // A change made through the returned line must reach the next save. Writing out the block
        // as it was loaded would lose the 12.
        page->Commands.GetLine(0)->Code = 12;
        decoded->Commands.GetLine(0)->Code = 12;
        EXPECT_EQ(SaveHex(*page), SaveHex(*decoded));

        // Copied through the clipboard and inserted into another script.
        PageOfScript(block)->Commands.CopyToClipboard();
        TZynEventScriptList pasted;
        EXPECT_TRUE(pasted.PasteFromClipboard());
        EXPECT_EQ(Described(pasted), lines);
        TZynEventScriptList target;
        AddLines(target, {{10110, 0}, {0, 0}});
        // The source is a page whose lines nobody has read yet, so the insertion itself has to
        // obtain them. The line at index 1 has depth 0, so the delta of 1 puts the first pasted
        // line at depth 1.
        target.InsertLines(1, PageOfScript(block)->Commands, 1);
        TZynEventScriptList expected;
        AddLines(expected, {{10110, 0}, {0, 0}});
        expected.InsertLines(1, DecodedPageOfScript(block)->Commands, 1);
        EXPECT_EQ(Described(target), Described(expected));
    }
}

// The error must come from the load itself and not from a later access to the lines. A line whose
// code was read whole is kept even when the rest of it is missing, and the closing line is added
// after it.
TEST(EventPage, ACutShortScriptRaisesAtLoad)
{
    const struct {
        const char* Block;
        std::vector<int32_t> Codes;  // kept, then closed
    } cases[] = {
        {"0A 00 05 \"ab\"", {10, 0}},
        {"0A 01 00 00 0B 00 00 02 05", {10, 11, 0}},
        {"0A 01 00 00 00 00", {10, 0}},  // cut after a code 0 at depth 0: that line closes it
        {"0A", {10, 0}},
        {"CE", {0}},                         // a code cut inside its integer
        {"0A 00 00 05 01", {10, 0}},         // more parameters than bytes
        {"0A 00 8F FF FF FF 7F", {10, 0}},  // a text length above the Integer range
        {"0A 00 00 01 81", {10, 0}},         // a parameter cut inside its integer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Block);
        TZynEventPageItem loaded(1);
        EXPECT_THROW(LoadScriptBlock(loaded, HexToBytes(c.Block)), EReadError);
        std::vector<int32_t> codes;
        for (int32_t i = 0; i < loaded.Commands.Count(); ++i)
            codes.push_back(loaded.Commands.GetLine(i)->Code);
        EXPECT_EQ(codes, c.Codes);
    }
}

TEST(EventPage, APageTravelsThroughTheClipboardAsARecordBlock)
{
    TZynEventPageItem page(2);
    page.MoveType = 6;
    page.MoveRoute.Add(std::make_unique<TZynMoveRouteItem>());
    page.CopyToClipboard(kClipboardEventPage);
    TZynEventPageItem pasted(5);
    EXPECT_TRUE(pasted.PasteFromClipboard(kClipboardEventPage));
    // The pasted page keeps its own id, so a page can be pasted over another without disturbing
    // the ids in its list.
    EXPECT_EQ(pasted.Id, 5);
    EXPECT_EQ(pasted.MoveType, 6);
    EXPECT_EQ(pasted.MoveRoute.Count(), 1);
    EXPECT_EQ(SaveHex(pasted), SaveHex(page));
}

// ---------------------------------------------------------------------------------------------

TEST(MapEvent, ANewEventHasOnePageWithTheClosingLineAlone)
{
    TZynEventItem event(7);
    ASSERT_EQ(event.Pages.Count(), 1);
    // GetItem takes a position starting at 0, while FindItem takes an id: the page at position 0
    // has id 1.
    TZynEventPageItem* page = event.Pages.GetItem(0);
    EXPECT_EQ(page->Id, 1);
    EXPECT_EQ(HexBytes(page->Script), "00 00 00 00");
    // The length 2F is 47: one byte for the page count, one for the page id and 45 for the page.
    EXPECT_EQ(page->Commands.Count(), 1);
    // Chunk 5: one page, id 1, then the page's 45 bytes.
    EXPECT_EQ(SaveHex(event), NormalHex(std::string("05 2F 01 01 ") + kNewPage + " 00"));
}

TEST(MapEvent, LoadThenSaveGivesTheSameBytes)
{
    TZynEventItem event(3);
    event.Name = "Coffre";
    event.X = 12;
    // 300 does not fit in one seven-bit group, so this coordinate also exercises an integer of two
    // bytes.
    event.Y = 300;
    TZynEventPageItem* second = event.Pages.GetOrCreate(2);
    second->Condition.Flags = 3;
    second->Condition.SwitchBId = 9;
    second->Trigger = 3;
    TZynEventScriptList lines;
    lines.Add(Line(12010, 0, "", {0, 5, 0}));
    lines.Add(Line(10110, 1, "Ouvert !"));
    second->Commands.InsertLines(0, lines, 0);
    const std::string saved = SaveHex(event);

    TZynEventItem loaded(3);
    LoadHex(loaded, saved);
    EXPECT_EQ(loaded.Name, "Coffre");
    EXPECT_EQ(loaded.Y, 300);
    ASSERT_EQ(loaded.Pages.Count(), 2);
    EXPECT_EQ(loaded.Pages.FindItem(2)->Condition.SwitchBId, 9);
    // The two inserted lines stand before the closing line the page was created with, which makes
    // three.
    EXPECT_EQ(loaded.Pages.FindItem(2)->Commands.Count(), 3);
    EXPECT_EQ(SaveHex(loaded), saved);
}

// Read alone, or made by its list in either of the list's readings, an event holds exactly the
// pages it stores, and page 1 at its new values when it stores no list of pages.
TEST(MapEvent, AnEventHoldsItsStoredPagesOrElsePageOne)
{
    // Both strings hold a one-page list and differ in the page id alone. The page 2 case shows
    // that a stored list replaces the page 1 a new event starts with.
    const std::string pageOne = std::string("05 2F 01 01 ") + kNewPage;
    const std::string pageTwo = std::string("05 2F 01 02 ") + kNewPage;
    const struct {
        std::string Stored;
        std::string Saved;
    } cases[] = {
        {"02 01 05 00", "02 01 05 " + pageOne + " 00"},  // no pages chunk
        {"05 01 00 00", "05 01 00 00"},                  // an empty list of pages
        {pageTwo + " 00", pageTwo + " 00"},
        {pageOne + " 00", pageOne + " 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        TZynEventItem event(1);
        LoadHex(event, c.Stored);
        EXPECT_EQ(SaveHex(event), NormalHex(c.Saved));
        for (const TListRead how : {TListRead::DecodeAll, TListRead::Check}) {
            // The added 01 01 makes the event the single entry, with id 1, of an event list. Both
            // ways of reading the list must save the same bytes as the event read alone.
            const TListReading reading = ReadList(&MakeList<TZynEvent>, HexToBytes("01 01 " + c.Stored), how);
            EXPECT_EQ(HexBytes(reading.Saved), NormalHex("01 01 " + c.Saved));
        }
    }
}

// A loaded list's pages share blocks of memory: they must live and go one by one, whatever
// becomes of the other pages of their block, as pages made alone do.
TEST(MapEvent, LoadedPagesLiveAndGoOneByOne)
{
    TZynEvent made;
    for (int32_t id = 1; id <= 150; ++id) {
        TZynEventItem& event = *made.GetOrCreate(id);
        event.X = id;
        // Events get one to three pages depending on the id: 4 and 8 have one, 6 has two and 7 has
        // three. Blocks of differing sizes result.
        for (int32_t page = 2; page <= id % 4; ++page)
            event.Pages.GetOrCreate(page)->CharIndex = id;
    }
    TMemoryStream stream;
    made.SaveToStream(stream);
    // Saving leaves the position at the end of the stream, so it has to go back to the start
    // before the load.
    stream.SetPosition(0);
    TZynEvent loaded;
    loaded.LoadFromStream(stream);
    EXPECT_EQ(SaveHex(loaded), HexBytes(stream.Bytes()));

    // The same changes are made to the list built page by page and to the loaded one. Deleting the
    // odd ids frees whole events between surviving neighbours, event 4 loses its single page,
    // event 6 gains one after the load, and event 8 is cleared.
    for (TZynEvent* events : {&made, &loaded}) {
        for (int32_t id = 1; id <= 150; id += 2)
            events->Delete(id);
        events->FindItem(4)->Pages.Delete(1);
        events->FindItem(6)->Pages.GetOrCreate(9)->CharIndex = 9;
        events->FindItem(8)->Pages.Clear();
    }
    EXPECT_EQ(SaveHex(loaded), SaveHex(made));
}

TEST(MapEvent, DisplayNames)
{
    TZynEventItem event(7);
    // The id is padded to four digits, and the colon appears just when there is a name to follow
    // it.
    EXPECT_EQ(event.GetDisplayName(), "0007");
    event.Name = "Garde";
    EXPECT_EQ(event.GetDisplayName(), "0007:Garde");
}

TEST(MapEvent, MissingEventsAndPagesRaiseOutsideTheEditor)
{
    TZynEvent events;
    events.GetOrCreate(1);
    try {
        events.FindItem(2);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Event script referenced an event that does not exist.");
    }
    TZynEventItem* event = events.FindItem(1);
    try {
        // The event has one page, at position 0, so position 1 is the first that is missing.
        event->Pages.GetItem(1);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Event script referenced an event page that does not exist.");
    }
    // Inside the editor the same kinds of lookup return null instead of raising, so the checks on
    // the messages have to run before this switch.
    SetInsideEditor(true);
    EXPECT_EQ(events.GetItem(1), nullptr);
    EXPECT_EQ(event->Pages.FindItem(3), nullptr);
}
