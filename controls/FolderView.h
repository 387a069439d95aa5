#pragma once
// A tree of folders, filled as nodes open: the home folder, the root folder and the mounted
// volumes at the top, each volume shown when its kind is among DisplayDrives. It reports and
// selects a folder by its path.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QTreeWidget>

// The kinds of volume, combined with '|'.
enum : uint32_t {
    ddRemovable = 0x1,
    ddFixed = 0x2,
    ddRemote = 0x4,
    ddCDRom = 0x8,
    ddRamDisk = 0x10,
    ddUnknown = 0x20,
};

struct TVolume {
    std::string MountPoint;
    uint32_t Kind = ddUnknown;
};

// The kind of a mounted file system from its type, its mount point and whether its device is
// removable; nothing for the system's own file systems, which hold no user folders.
std::optional<uint32_t> ClassifyMount(const std::string& fileSystem, const std::string& mountPoint,
                                      bool removableDevice);
// The volumes mounted now, from the system's mount table.
std::vector<TVolume> MountedVolumes();
// Puts another list of volumes in place of MountedVolumes (an empty function restores it).
void SetVolumeSource(std::function<std::vector<TVolume>()> source);

class TFolderView : public QTreeWidget {
    Q_OBJECT

public:
    explicit TFolderView(QWidget* parent = nullptr);

    uint32_t DisplayDrives() const { return FDisplayDrives; }
    // A new value fills the tree again.
    void SetDisplayDrives(uint32_t drives);

    // Empties the tree, adds the top nodes and opens the first.
    void Fill();

    // The path of the selected node; empty when none is selected.
    std::string GetSelectedPath() const;
    // Selects the node of an absolute, existing folder, opening the nodes above it; the search
    // stops at the first folder without a node and selects the last one found. A path that
    // names no existing folder selects nothing.
    void SetSelectedPath(const std::string& path);

    // The folder a node stands for.
    std::string NodePath(const QTreeWidgetItem* node) const;

protected:
    // A right press reaches the mouse-down handlers only: the tree does not select on it.
    void mousePressEvent(QMouseEvent* event) override;

private:
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const std::string& component, const QString& text,
                             const QIcon& icon, const std::string& path);
    void AddSubFolders(QTreeWidgetItem* node);
    void NodeExpanded(QTreeWidgetItem* node);

    uint32_t FDisplayDrives = ddRemovable | ddFixed | ddRemote | ddCDRom | ddRamDisk;
};
