#pragma once
// The archiver's command, in the library's own syntax:
//   a [-+] [-r2] [-d] <archive> [names...] [@<response file>...]
// Parts are separated by blanks; double quotes keep blanks inside a part (also inside a
// part, as in @"<file>"). `a` adds the names to a new archive. -+ (ignore saved settings)
// changes nothing here, -r2 takes folders with everything in them, -d gives folders entries
// of their own. A response file holds one name a line, optionally between double quotes.
// A name ending with the separator is a base folder, not a name: the names after it are
// relative to it, and are stored so. The last part of a name may hold the wildcards ? (one
// character) and * (any run); names and wildcards match without regard to case. Names are
// this system's file names (UTF-8), in the command and in response files alike.
#include <string>
#include <vector>

struct TUnlhaSource {
    std::string Path;  // the file or folder on disk
    std::string Name;  // its name in the archive: relative, folders separated by '/'
    bool IsFolder = false;
};

class TUnlhaCommand {
public:
    struct TName {
        std::string BaseFolder;  // empty for the current folder, else ending with the separator
        std::string Name;
    };

    // Reads the command and its response files. Raises Exception with a French message for
    // a command, switch or response file it cannot use.
    static TUnlhaCommand Parse(const std::string& commandLine);

    // What the names stand for, in their order, each folder before its content (sorted by
    // name). A name that matches nothing, a folder without -r2, a link that loops and
    // anything that is neither a file nor a folder add a line to `notes` and nothing else.
    // Raises Exception for a name that climbs out of its base folder or a folder that
    // cannot be listed.
    std::vector<TUnlhaSource> CollectSources(std::vector<std::string>& notes) const;

    std::string ArchivePath;
    bool Recursive = false;
    bool StoreFolders = false;
    std::vector<TName> Names;
};
