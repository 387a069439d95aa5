// INI files and the registry file come from outside: any bytes must parse, read, change and
// write back without a fault, and a file written must read back with the values written.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "platform/SaveFile.h"

namespace {

void ExerciseIni(const std::string& path, TIniEncoding encoding)
{
    TIniFile file(path, encoding);
    // Every key found is read both as text and as a number, whatever its value looks like.
    for (const std::string& section : file.ReadSections())
        for (const std::string& key : file.ReadSection(section)) {
            file.ReadString(section, key, "");
            file.ReadInteger(section, key, 0);
        }
    file.WriteString("TOV_RT", "GameTitle", "Fuzz \xC3\xA9");
    file.DeleteKey("TOV_RT", "FullPackageFlag");
    file.UpdateFile();
    // A second TIniFile loads the path afresh, so the checks see what UpdateFile wrote and not the
    // first object's memory.
    const TIniFile again(path, encoding);
    Check(again.ReadString("TOV_RT", "GameTitle", "") == "Fuzz \xC3\xA9");
    Check(!again.ValueExists("TOV_RT", "FullPackageFlag"));
}

void ExerciseRegistry()
{
    TRegistry reg;
    for (const std::string& key : {std::string("\\Software\\Kelmoor\\TovStudio"), std::string("\\")}) {
        if (!reg.OpenKey(key, false))
            continue;
        for (const std::string& name : reg.GetValueNames()) {
            // Each read has its own try, so a value of the wrong type for one reader still reaches
            // the other two.
            try {
                reg.ReadString(name);
            } catch (const ERegistryException&) {
            }
            try {
                reg.ReadInteger(name);
            } catch (const ERegistryException&) {
            }
            try {
                reg.ReadBinaryData(name);
            } catch (const ERegistryException&) {
            }
        }
    }
    reg.OpenKey("\\Software\\Kelmoor\\TovStudio", true);
    reg.WriteString("ProjectBasePath", " a%b\r\n ");
    // The length is given because the first byte is NUL; without it the string would be built
    // empty.
    reg.WriteBinaryData("Placement", std::string("\0\xFF", 2));
    // The names are read back in another case than they were written, so lookup must ignore case.
    Check(reg.ReadString("projectbasepath") == " a%b\r\n ");
    Check(reg.ReadBinaryData("PLACEMENT") == std::string("\0\xFF", 2));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = FuzzFolder("fuzz_IniFile") + "/file.ini";
    SaveFile(path, bytes);
    ExerciseIni(path, TIniEncoding::CodePage);
    // ExerciseIni has rewritten the file by now, so the raw input is put back before each further
    // use.
    SaveFile(path, bytes);
    ExerciseIni(path, TIniEncoding::Utf8);
    SaveFile(path, bytes);
    // The variable has to be set before ExerciseRegistry builds its TRegistry.
    setenv("TOVSTUDIO_REGISTRY", path.c_str(), 1);
    ExerciseRegistry();
    return 0;
}
