// Game disks come from outside: any bytes must read as an archive or fail with an error,
// without a fault, and extraction never writes outside its folder. An input whose first
// byte is odd goes to the -lh5- decoder alone.
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/SaveFile.h"
#include "platform/unlha/Lh5Decoder.h"
#include "platform/unlha/LhaReader.h"

namespace {

void DecodeOnly(std::string_view packed)
{
    size_t at = 0;
    uint64_t made = 0;
    try {
        DecodeLh5(
            [&](char* buffer, size_t size) {
                const size_t count = std::min(size, packed.size() - at);
                std::copy_n(packed.data() + at, count, buffer);
                at += count;
                return count;
            },
            packed.size(), 1 << 16, [&](std::string_view bytes) { made += bytes.size(); });
        Check(made == 1 << 16);
    } catch (const EReadError&) {
    }
}

void Extract(const std::string& bytes)
{
    const std::string archive = FuzzFolder("fuzz_LhaReader") + "/archive.lzh";
    const std::string destination = FuzzFolder("fuzz_LhaReader") + "/out";
    SaveFile(archive, bytes);
    try {
        TLhaReader reader({archive});
        ExtractLhaArchive(reader, destination);
    } catch (const Exception&) {
    }
    for (const auto& entry : std::filesystem::directory_iterator(FuzzFolder("fuzz_LhaReader")))
        Check(entry.path() == archive || entry.path() == destination);
    DeleteFolder(destination);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!bytes.empty() && (bytes[0] & 1))
        DecodeOnly(std::string_view(bytes).substr(1));
    else
        Extract(bytes);
    return 0;
}
