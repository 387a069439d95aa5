#include "TOV_RT/Routines.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "TOV_RT/RuntimeData.h"

std::string ReadGameTitle(const std::string& folder)
{
    return TIniFile(GameIniFileName(AddBackslash(folder))).ReadString(GameIniSection, "GameTitle", "Untitled");
}

void WriteGameTitle(const std::string& folder, const std::string& title)
{
    TIniFile file(GameIniFileName(AddBackslash(folder)));
    file.WriteString(GameIniSection, "GameTitle", title);
    file.UpdateFile();
}
