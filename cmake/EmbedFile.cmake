# Script mode: writes OUTPUT, a C++ source that holds the bytes of INPUT as the string view
# kEmbedded_<SYMBOL>. Run by tov_embed at build time.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)"
       "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp" "// Generated from ${INPUT}; do not edit.
#include <string_view>

namespace {
const unsigned char kBytes[${size} + 1] = {
    ${bytes}0};
}  // namespace

extern const std::string_view kEmbedded_${SYMBOL};
const std::string_view kEmbedded_${SYMBOL}(reinterpret_cast<const char*>(kBytes), ${size});
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
