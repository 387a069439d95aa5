#include "platform/unlha/UnlhaCommand.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <utility>

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/SaveFile.h"
#include "platform/Text.h"
#include "platform/unlha/LhaHeader.h"

namespace {

// The packer's list of files names a few dozen folders and files, a line each, each a path of at
// most 4096 bytes: far less than 256 such lines.
constexpr uint64_t kResponseFileMaxSize = 256 * (4096 + 2);

struct TToken {
    std::string Text;
    bool Quoted = false;
};

std::vector<TToken> SplitCommandLine(const std::string& line)
{
    std::vector<TToken> tokens;
    TToken token;
    bool inToken = false;
    bool inQuotes = false;
    for (const char c : line) {
        if (c == '"') {
            inQuotes = !inQuotes;
            inToken = true;
            token.Quoted = true;
        } else if ((c == ' ' || c == '\t') && !inQuotes) {
            if (inToken)
                tokens.push_back(std::move(token));
            token = {};
            inToken = false;
        } else {
            token.Text += c;
            inToken = true;
        }
    }
    if (inToken)
        tokens.push_back(std::move(token));
    return tokens;
}

std::vector<std::string> SplitPath(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find(PathDelimiter, start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

std::u32string FoldedCharacters(std::string_view utf8)
{
    const std::string folded = FoldCase(utf8);
    std::u32string characters;
    size_t at = 0;
    while (at < folded.size())
        characters += NextCodePoint(folded, at);
    return characters;
}

bool HasWildcard(const std::string& name) { return name.find_first_of("?*") != std::string::npos; }

bool MatchesWildcard(const std::u32string& pattern, const std::u32string& name)
{
    // Backtracking to the last star: linear for patterns with one star, as names have.
    size_t p = 0;
    size_t n = 0;
    size_t star = std::u32string::npos;
    size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            star = p++;
            starName = n;
        } else if (star != std::u32string::npos) {
            p = star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

// The entries of a folder, sorted by name; Exception when it cannot be listed.
std::vector<std::string> ListFolder(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folder.empty() ? "." : folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        names.push_back(it->path().filename().string());
    if (error)
        throw Exception("Impossible de lire le dossier « " + folder + " » : " + SystemErrorText(error.value()) + ".");
    std::sort(names.begin(), names.end());
    return names;
}

// The name of the entry of `folder` that matches `name` without regard to case, or empty.
std::string FindEntry(const std::string& folder, const std::string& name)
{
    const auto resolved = ResolvePath(folder + name);
    if (!resolved)
        return "";
    return resolved->substr(resolved->find_last_of(PathDelimiter) + 1);
}

class TCollector {
public:
    TCollector(const TUnlhaCommand& command, std::vector<std::string>& notes) : FCommand(command), FNotes(notes) {}

    void Add(const std::string& path, const std::string& name)
    {
        // Links are never followed: one could lead out of the folder being packed.
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0) {
            FNotes.push_back("Illisible, ignoré : " + path);
            return;
        }
        if (S_ISLNK(info.st_mode)) {
            FNotes.push_back("Lien symbolique, ignoré : " + path);
            return;
        }
        if (S_ISREG(info.st_mode)) {
            Sources.push_back({path, name, false});
            return;
        }
        if (!S_ISDIR(info.st_mode)) {
            FNotes.push_back("Ni fichier ni dossier, ignoré : " + path);
            return;
        }
        if (!FCommand.Recursive) {
            FNotes.push_back("Dossier ignoré (sans -r2) : " + path);
            return;
        }
        if (FCommand.StoreFolders)
            Sources.push_back({path, name, true});
        for (const std::string& entry : ListFolder(path))
            Add(path + PathDelimiter + entry, name + PathDelimiter + entry);
    }

    std::vector<TUnlhaSource> Sources;

private:
    const TUnlhaCommand& FCommand;
    std::vector<std::string>& FNotes;
};

}  // namespace

TUnlhaCommand TUnlhaCommand::Parse(const std::string& commandLine)
{
    const std::vector<TToken> tokens = SplitCommandLine(commandLine);
    if (tokens.empty())
        throw Exception("La commande de l'archiveur est vide.");
    if (!SameText(tokens[0].Text, "a"))
        throw Exception("L'archiveur ne connaît pas la commande « " + tokens[0].Text + " ».");

    TUnlhaCommand command;
    std::string base;
    auto addName = [&](const std::string& name) {
        if (name.empty())
            return;
        if (name.back() == PathDelimiter)
            base = name;
        else
            command.Names.push_back({base, name});
    };
    for (size_t i = 1; i < tokens.size(); ++i) {
        const TToken& token = tokens[i];
        if (!token.Quoted && token.Text.size() > 1 && token.Text[0] == '-') {
            if (token.Text == "-r2")
                command.Recursive = true;
            else if (token.Text == "-d")
                command.StoreFolders = true;
            else if (token.Text != "-+")
                throw Exception("L'archiveur ne connaît pas l'option « " + token.Text + " ».");
        } else if (command.ArchivePath.empty()) {
            command.ArchivePath = token.Text;
        } else if (token.Text.starts_with('@')) {
            const std::string file = token.Text.substr(1);
            const auto text = ReadWholeFile(file, kResponseFileMaxSize);
            if (!text)
                throw Exception("La liste de fichiers « " + file + " » est introuvable.");
            size_t start = 0;
            while (start < text->size()) {
                size_t end = text->find('\n', start);
                if (end == std::string::npos)
                    end = text->size();
                std::string_view line = TrimBlanks(std::string_view(*text).substr(start, end - start));
                start = end + 1;
                if (!line.empty() && line.back() == '\r')
                    line = TrimBlanks(line.substr(0, line.size() - 1));
                if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
                    line = line.substr(1, line.size() - 2);
                addName(std::string(line));
            }
        } else {
            addName(token.Text);
        }
    }
    if (command.ArchivePath.empty())
        throw Exception("La commande de l'archiveur ne nomme pas d'archive.");
    return command;
}

std::vector<TUnlhaSource> TUnlhaCommand::CollectSources(std::vector<std::string>& notes) const
{
    TCollector collector(*this, notes);
    for (const TName& entry : Names) {
        const std::vector<std::string> parts = SplitPath(entry.Name);
        if (entry.Name.front() == PathDelimiter || std::find(parts.begin(), parts.end(), "..") != parts.end())
            throw Exception("Le nom « " + ShownLhaName(entry.Name) + " » doit rester dans son dossier de base « " +
                            ShownLhaName(entry.BaseFolder) + " ».");
        if (parts.empty())
            continue;
        // The folders of the name, then its last part, each found without regard to case.
        std::string folder = entry.BaseFolder;
        std::string stored;
        bool found = true;
        bool linked = false;
        for (size_t i = 0; i + 1 < parts.size() && found; ++i) {
            const std::string actual = FindEntry(folder, parts[i]);
            struct stat info {};
            linked = !actual.empty() && lstat((folder + actual).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
            if (linked)
                notes.push_back("Lien symbolique, ignoré : " + folder + actual);
            found = !actual.empty() && !linked;
            folder += actual + PathDelimiter;
            stored += actual + PathDelimiter;
        }
        if (linked)
            continue;
        std::vector<std::string> matches;
        if (found && HasWildcard(parts.back())) {
            struct stat info {};
            if (stat(folder.empty() ? "." : folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
                const std::u32string pattern = FoldedCharacters(parts.back());
                for (const std::string& name : ListFolder(folder))
                    if (MatchesWildcard(pattern, FoldedCharacters(name)))
                        matches.push_back(name);
            }
        } else if (found) {
            if (const std::string actual = FindEntry(folder, parts.back()); !actual.empty())
                matches.push_back(actual);
        }
        if (matches.empty())
            notes.push_back("Introuvable : " + ShownLhaName(entry.BaseFolder + entry.Name));
        for (const std::string& match : matches)
            collector.Add(folder + match, stored + match);
    }
    return std::move(collector.Sources);
}
