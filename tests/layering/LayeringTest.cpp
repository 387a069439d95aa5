// Each source folder includes only headers of the folders below it, and the data core has no Qt:
// a unit that reaches up a layer would tie the lower libraries to windows they must not know.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What each folder may include besides itself (the layer table, lowest layer first).
const std::map<std::string, std::set<std::string>> kLayers = {
    {"platform", {}},
    {"platform/qt", {"platform"}},
    {"TOV_RT", {"platform"}},
    {"audio", {"platform"}},
    {"controls", {"platform", "platform/qt", "TOV_RT"}},
    {"shell", {"platform", "platform/qt", "TOV_RT", "audio", "controls"}},
    {"events", {"platform", "platform/qt", "TOV_RT", "audio", "controls", "shell"}},
    {"events/commands", {"platform", "platform/qt", "TOV_RT", "audio", "controls", "shell", "events"}},
    {"database",
     {"platform", "platform/qt", "TOV_RT", "audio", "controls", "shell", "events", "events/commands"}},
    {"patcher", {"platform", "platform/qt"}},
    {"player", {"platform", "TOV_RT"}},
    {"tools", {"platform", "platform/qt", "TOV_RT"}},
};

// The folders whose units build without Qt.
const std::set<std::string> kWithoutQt = {"platform", "TOV_RT", "audio"};

// The trees that mirror the source folders.
const std::vector<std::string> kMirrors = {"tests", "bench", "fuzz"};

// Where a file lies: a mirror tree or none, and the layer (the longest folder of the table it
// lies in; "platform/unlha" counts as "platform"). The helpers at a mirror's root
// (tests/support) serve every layer, so they stand with the lowest.
struct TPlace {
    // Empty for a file in the source folders themselves; MayInclude and the Qt test tell sources
    // from tests by it.
    std::string Mirror;
    std::string Layer;
};

// Compares with a slash added, so a folder whose name merely begins like a layer does not match.
// The longest match wins: "events/commands/EvCmd10810.h" fits both "events" and "events/commands"
// and gets the latter. A path outside the table gives no layer.
std::optional<std::string> LayerOf(const std::string& path)
{
    std::optional<std::string> found;
    for (const auto& [layer, uses] : kLayers)
        if (path.rfind(layer + "/", 0) == 0 && (!found || layer.size() > found->size()))
            found = layer;
    return found;
}

// A mirror's name is cut off before the layer is sought, so "tests/shell/MapEditorTest.cpp" is
// placed in mirror "tests", layer "shell". Any folder of a mirror that is not in the table falls
// to "platform", while an unknown path outside the mirrors has no place at all.
std::optional<TPlace> PlaceOf(const std::string& path)
{
    for (const std::string& mirror : kMirrors)
        if (path.rfind(mirror + "/", 0) == 0)
            return TPlace{mirror, LayerOf(path.substr(mirror.size() + 1)).value_or("platform")};
    if (const std::optional<std::string> layer = LayerOf(path))
        return TPlace{"", *layer};
    return std::nullopt;
}

// Whether the file at Path may include the project header Included.
bool MayInclude(const std::string& path, const std::string& included)
{
    const std::optional<TPlace> from = PlaceOf(path);
    const std::optional<TPlace> to = PlaceOf(included);
    if (!from || !to)
        return true;  // generated headers (ui_*.h)
    // Must come before the comparison of layers, or a source file could include a test helper of
    // its own layer. The opposite direction is allowed and goes on to the layer rules.
    if (from->Mirror.empty() && !to->Mirror.empty())
        return false;
    // The table does not list a folder among its own uses, so a layer's includes of itself are
    // settled here.
    if (from->Layer == to->Layer)
        return true;
    // The lookup cannot fail, as a layer is either a key of the table or "platform", which is one.
    // Permissions are not followed from layer to layer: a folder may use just what its own row
    // names.
    const std::set<std::string>& uses = kLayers.at(from->Layer);
    return uses.count(to->Layer) > 0;
}

// Goes by the class header form, a Q and then a capital, as in QComboBox. The length is tested
// before the second character is read, and the cast keeps isupper defined for negative char
// values.
bool IsQtHeader(const std::string& header)
{
    return header.size() > 1 && header[0] == 'Q' && std::isupper(static_cast<unsigned char>(header[1]));
}

struct TInclude {
    std::string File;
    int Line;
    std::string Header;
    bool Angled;
};

// The header an include line names, with whether it is in angle brackets.
std::optional<std::pair<std::string, bool>> IncludedBy(const std::string& line)
{
    // Works on one line of text without a preprocessor. Blanks are allowed before and after the
    // hash sign, and an include behind comment slashes is passed over because its first character
    // is not the hash sign.
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#')
        return std::nullopt;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0)
        return std::nullopt;
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || (line[at] != '<' && line[at] != '"'))
        return std::nullopt;
    // The closing mark follows from the opening one and also tells the two forms apart at the end:
    // "a/b.h" in quotes gives the path with false, in angle brackets with true.
    const char close = line[at] == '<' ? '>' : '"';
    const size_t end = line.find(close, at + 1);
    if (end == std::string::npos)
        return std::nullopt;
    return std::make_pair(line.substr(at + 1, end - at - 1), close == '>');
}

// Collects the include lines of every .h and .cpp file under the source and mirror trees, with
// paths relative to the root, the form that PlaceOf expects. TOV_SOURCE_DIR has to be defined by
// the build.
std::vector<TInclude> ProjectIncludes()
{
    const fs::path root = TOV_SOURCE_DIR;
    std::set<std::string> trees(kMirrors.begin(), kMirrors.end());
    // Just the top folder is kept, so "platform/qt" adds "platform" again and the set drops it.
    // The walk below is recursive, and listing both would report the nested files twice.
    for (const auto& [layer, uses] : kLayers)
        trees.insert(layer.substr(0, layer.find('/')));
    std::vector<TInclude> found;
    for (const std::string& tree : trees) {
        // A folder that does not exist is skipped, because the directory iterator would throw on
        // it.
        if (!fs::is_directory(root / tree))
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / tree)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
                continue;
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                // Counted for every line, before the include check, so a failure message gives the
                // line's place in the file, from 1.
                ++number;
                if (const auto header = IncludedBy(line))
                    found.push_back({fs::relative(entry.path(), root).string(), number, header->first,
                                     header->second});
            }
        }
    }
    return found;
}

}  // namespace

// Checks the rule on bare path strings, without touching the disk, so the files need not exist. It
// also holds the refusals that a tree in good order would not exercise, such as audio including
// TOV_RT.
TEST(Layering, TheRuleFollowsTheLayerTable)
{
    struct TCase {
        const char* File;
        const char* Header;
        bool Allowed;
    };
    const TCase cases[] = {
        {"TOV_RT/ZD_Map.cpp", "platform/Numbers.h", true},
        {"TOV_RT/ZD_Map.cpp", "TOV_RT/ZD_MapTree.h", true},
        {"TOV_RT/ZD_Map.cpp", "shell/DataBaseUtils.h", false},
        {"TOV_RT/ZD_Map.cpp", "platform/qt/QtStrings.h", false},
        {"platform/unlha/LhaWriter.cpp", "platform/SaveFile.h", true},
        {"platform/SaveFile.cpp", "TOV_RT/StreamUtils.h", false},
        {"audio/MidiPlay.cpp", "TOV_RT/Catalog.h", false},
        {"events/EventScript.cpp", "shell/DataBaseUtils.h", true},
        {"events/EventScript.cpp", "events/commands/EvCmd10810.h", false},
        {"events/commands/EvCmd10810.cpp", "events/EvCmdBase.h", true},
        {"shell/MainUnit.cpp", "events/EvCmdBase.h", false},
        {"shell/MainUnit.cpp", "database/DataBaseForm.h", false},
        {"player/main.cpp", "shell/MapViewer.h", false},
        {"patcher/main.cpp", "TOV_RT/ZD_DataBase.h", false},
        {"tests/shell/MapEditorTest.cpp", "shell/MapEditor.h", true},
        {"tests/shell/MapEditorTest.cpp", "tests/support/TestSupport.h", true},
        {"tests/shell/MapEditorTest.cpp", "tests/TOV_RT/ChipSetFixture.h", true},
        {"tests/TOV_RT/ZD_MapTest.cpp", "tests/shell/MapFixture.h", false},
        {"tests/TOV_RT/ZD_MapTest.cpp", "shell/MapEditor.h", false},
        {"tests/support/TestSupport.cpp", "shell/MapEditor.h", false},
        {"bench/TOV_RT/bench_images.cpp", "tests/TOV_RT/PictureFixtures.h", true},
        {"bench/TOV_RT/bench_images.cpp", "tests/shell/MapFixture.h", false},
        {"shell/MapEditor.cpp", "tests/support/TestSupport.h", false},
        {"shell/MapEditor.cpp", "ui_MapEditor.h", true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(MayInclude(c.File, c.Header), c.Allowed) << c.File << " includes " << c.Header;
}

TEST(Layering, NoFolderIncludesAHeaderOfAHigherLayer)
{
    const std::vector<TInclude> includes = ProjectIncludes();
    // With a wrong root the scan finds nothing and the loop below would pass without checking
    // anything, so the test stops here.
    ASSERT_FALSE(includes.empty()) << "no sources under " << TOV_SOURCE_DIR;
    for (const TInclude& i : includes) {
        // Project headers are named in quotes with their folder; those in angle brackets are left
        // to the Qt test.
        if (!i.Angled) {
            EXPECT_TRUE(MayInclude(i.File, i.Header)) << i.File << ":" << i.Line << " includes " << i.Header;
        }
    }
}

TEST(Layering, TheDataCoreAndTheSoundHaveNoQt)
{
    for (const TInclude& i : ProjectIncludes()) {
        const std::optional<TPlace> place = PlaceOf(i.File);
        // The place is tested before it is read, since it may be empty. Mirrors are exempt, so a
        // test of the data core may use Qt, and so is "platform/qt", which is a layer of its own
        // and not part of "platform".
        if (i.Angled && place && place->Mirror.empty() && kWithoutQt.count(place->Layer)) {
            EXPECT_FALSE(IsQtHeader(i.Header)) << i.File << ":" << i.Line << " includes <" << i.Header << ">";
        }
    }
}
