#pragma once
// "Sélectionnez le répertoire": the folder that receives a game disk, on a fixed or removable
// drive; on a floppy drive only the drive's root.
#include <functional>
#include <memory>
#include <string>

#include "shell/ZynBase.h"

namespace Ui { class TFormProjectDiskPath; }

// The drive checks of a game disk's destination: those of HelperUtils and of the mount table
// unless a test puts others in place.
struct TDiskDrives {
    std::function<bool(const std::string& path)> IsFloppyDrive;
    std::function<bool(const std::string& path)> IsCDRomDrive;
    std::function<bool(const std::string& path)> IsDriveReady;
    std::function<bool(const std::string& path)> IsDriveEmpty;
    std::function<std::string(const std::string& path)> DriveRoot;
    std::function<void(std::string& drive)> FindFloppyDrive;
};
TDiskDrives& DiskDrives();

// True for a folder inside the editor's work folder or the editor's own folder: the work
// folder is emptied after packing and the editor's folder holds what the disk is made from.
bool IsForbiddenDiskFolder(const std::string& folder);
extern const char* const kForbiddenDiskFolder;

class TFormProjectDiskPath : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormProjectDiskPath(QWidget* owner = nullptr);
    ~TFormProjectDiskPath() override;

    // Given by the caller; on OK the chosen folder, absolute, ending with the separator.
    std::string Path;

    void FormShow();
    void FolderView1Change();
    void Edit1Change();
    void ButtonOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormProjectDiskPath> FUi;
};
