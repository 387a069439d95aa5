// The post-link step of a program that keeps a patched block: it stamps the block with the
// build's nonce and records the file's size, the block's offset and the nonce in a header
// that TovPatcher compiles in, so that the patcher knows exactly this build.
//   RecordPatchBlock <kind> <program file> <header> [<prefix>]
// The header's names are k<Prefix>FileSize..., the prefix being the kind's own unless given.
// The nonce is a hash of the file with the nonce left at 0: the same link gives the same
// nonce, and running the step twice changes nothing.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EditorLimits.h"
#include "platform/Errors.h"
#include "platform/PatchBlock.h"
#include "platform/PlayerFont.h"
#include "platform/SaveFile.h"

namespace {

struct TRecordedKind {
    std::string_view Name;    // the step's first argument
    TPatchBlockKind Kind;
    size_t BlockSize;
    std::string_view Prefix;  // of the header's names: k<Prefix>FileSize...
    std::string_view Program; // for the header's comment
};

constexpr TRecordedKind kKinds[] = {
    {"editor", kEditorLimitsKind, kEditorLimitsSize, "Editor", "the editor"},
    {"player", kPlayerFontKind, kPlayerFontSize, "Player", "the stand-in game player"},
};

uint64_t Fnv1a(std::string_view bytes)
{
    uint64_t hash = 0xCBF29CE484222325;
    for (const char byte : bytes) {
        hash ^= static_cast<uint8_t>(byte);
        hash *= 0x100000001B3;
    }
    return hash;
}

std::string Hex(uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(value));
    return text;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "RecordPatchBlock: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5)
        return Fail("usage: RecordPatchBlock <kind> <program file> <header> [<prefix>]");
    const TRecordedKind* kind = nullptr;
    for (const TRecordedKind& k : kKinds)
        if (k.Name == argv[1])
            kind = &k;
    if (!kind)
        return Fail(std::string("unknown kind ") + argv[1]);
    const std::string program = argv[2];
    const std::string prefix = argc == 5 ? argv[4] : std::string(kind->Prefix);
    try {
        // The program this build has just linked, whatever its size.
        std::string file = ReadWholeFile(program, kAnyFileSize).value_or("");
        const std::vector<size_t> found = FindPatchBlocks(file, kind->Kind, kind->BlockSize);
        if (found.size() != 1)
            return Fail(program + " holds " + std::to_string(found.size()) + " blocks of kind " + argv[1] +
                        ", not one");
        const size_t offset = found.front();
        auto* block = reinterpret_cast<uint8_t*>(file.data() + offset);
        SetPatchBlockNonce(block, 0);
        uint64_t nonce = Fnv1a(file);
        if (nonce == 0)
            nonce = 1;  // 0 is the block as compiled
        SetPatchBlockNonce(block, nonce);

        std::fstream out(program, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(static_cast<std::streamoff>(offset));
        out.write(reinterpret_cast<const char*>(block), kPatchBlockHeadSize);
        out.close();
        if (!out)
            return Fail("cannot stamp " + program);

        std::ostringstream header;
        header << "#pragma once\n"
               << "// Written after the link of " << kind->Program << " by RecordPatchBlock: the one build\n"
               << "// of it that TovPatcher knows.\n"
               << "#include <cstdint>\n\n"
               << "constexpr uint64_t k" << prefix << "FileSize = " << file.size() << ";\n"
               << "constexpr uint64_t k" << prefix << "BlockOffset = " << Hex(offset) << ";\n"
               << "constexpr uint64_t k" << prefix << "BuildNonce = " << Hex(nonce) << ";\n";
        // Rewritten only when it changes, so that an identical link recompiles nothing.
        if (ReadWholeFile(argv[3], kAnyFileSize) != header.str())
            SaveFile(argv[3], header.str());
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
    return 0;
}
