#pragma once
// Copies, moves, deletes or renames lists of files and folders, with a progress window that
// can cancel, questions before replacing, and error boxes, as the options ask.
#include <cstdint>
#include <string>
#include <vector>

#include <QObject>

// Options, combined with '|'.
enum : uint32_t {
    foMultiDestFiles = 0x1,      // DestFiles names one destination per source
    foSilent = 0x4,              // no progress window
    foRenameOnCollision = 0x8,   // a new name when the destination exists
    foNoConfirmation = 0x10,     // yes to every question
    foAllowUndo = 0x40,          // deleted items go to the desktop's trash
    foFilesOnly = 0x80,          // wildcards match files only
    foNoConfirmMkdir = 0x200,    // missing folders are created without asking
    foNoErrorUI = 0x400,         // no error boxes
};

enum TFileOperationFunc { FO_MOVE = 1, FO_COPY = 2, FO_DELETE = 3, FO_RENAME = 4 };

struct TFileOperationFailure {
    std::string Path;
    std::string Message;
};

class TFileOperation : public QObject {
public:
    // An owner that is a window owns the progress window and the questions.
    explicit TFileOperation(QObject* owner = nullptr);

    uint32_t Options = 0;
    // Full paths; the last component of a source may hold the wildcards * and ?. The lists
    // keep their entries between calls.
    std::vector<std::string> SourceFiles;
    std::vector<std::string> DestFiles;

    // True when every item was handled: false when the user cancelled (Aborted) or when an
    // item failed (Failures names each one; an item the user chose not to replace is no
    // failure).
    virtual bool Execute(TFileOperationFunc func);
    bool Copy() { return Execute(FO_COPY); }

    bool Aborted() const { return FAborted; }
    const std::vector<TFileOperationFailure>& Failures() const { return FFailures; }

private:
    bool FAborted = false;
    std::vector<TFileOperationFailure> FFailures;
};
