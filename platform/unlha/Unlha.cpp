#include "platform/unlha/Unlha.h"

#include <cstring>
#include <new>
#include <sys/stat.h>

#include "platform/Errors.h"
#include "platform/unlha/LhaWriter.h"
#include "platform/unlha/UnlhaCommand.h"

namespace {

constexpr int kFailure = 1;

std::string Count(int32_t count, const std::string& noun)
{
    return std::to_string(count) + " " + noun + (count > 1 ? "s" : "");
}

std::string RunCommand(const std::string& commandLine)
{
    const TUnlhaCommand command = TUnlhaCommand::Parse(commandLine);
    struct stat info {};
    if (lstat(command.ArchivePath.c_str(), &info) == 0)
        throw Exception("L'archive « " + command.ArchivePath + " » existe déjà : elle n'est pas remplacée.");
    std::vector<std::string> notes;
    const std::vector<TUnlhaSource> sources = command.CollectSources(notes);
    std::string noteLines;
    for (const std::string& note : notes)
        noteLines += "\n" + note;
    if (sources.empty())
        throw Exception("Aucun fichier à archiver : l'archive « " + command.ArchivePath + " » n'a pas été créée." +
                        noteLines);

    TLhaWriter writer(command.ArchivePath);
    for (const TUnlhaSource& source : sources) {
        if (source.IsFolder)
            writer.AddFolder(source.Name, source.Path);
        else
            writer.AddFile(source.Name, source.Path);
    }
    writer.Commit();

    return "Archive « " + command.ArchivePath + " » créée : " + Count(writer.FileCount(), "fichier") + " et " +
           Count(writer.FolderCount(), "dossier") + ", " + std::to_string(writer.OriginalBytes()) +
           " octets réduits à " + std::to_string(writer.PackedBytes()) + "." + noteLines;
}

// Cut at a character's start, so the buffer always holds whole UTF-8 characters.
void CopyReport(const std::string& report, char* output, uint32_t outputSize)
{
    if (!output || outputSize == 0)
        return;
    size_t length = std::min<size_t>(report.size(), outputSize - 1);
    if (length < report.size())
        while (length > 0 && (static_cast<unsigned char>(report[length]) & 0xC0) == 0x80)
            --length;
    std::memcpy(output, report.data(), length);
    output[length] = '\0';
}

}  // namespace

int Unlha(void*, const char* commandLine, char* output, uint32_t outputSize)
{
    std::string report;
    int result = 0;
    try {
        report = RunCommand(commandLine ? commandLine : "");
    } catch (const std::bad_alloc&) {
        report = "Mémoire insuffisante pour l'archiveur : aucune archive n'a été créée.";
        result = kFailure;
    } catch (const std::exception& error) {
        report = ExceptionMessage(error);
        result = kFailure;
    } catch (...) {
        report = "L'archiveur a rencontré une erreur inconnue : aucune archive n'a été créée.";
        result = kFailure;
    }
    CopyReport(report, output, outputSize);
    return result;
}
