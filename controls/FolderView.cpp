#include "controls/FolderView.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string_view>

#include <QMouseEvent>
#include <QStyle>

#include "platform/Errors.h"
#include "platform/GlobalReset.h"
#include "platform/Hourglass.h"
#include "platform/InputFile.h"
#include "platform/Paths.h"
#include "platform/SaveFile.h"

namespace fs = std::filesystem;

namespace {

std::function<std::vector<TVolume>()> gVolumeSource;

// A device's flag is one digit; a mount table of a few thousand lines some hundred kilobytes.
constexpr uint64_t kFolderViewFlagMaxSize = 4096;
constexpr size_t kFolderViewMountsMaxSize = 64 << 20;

const GlobalResetEntry kReset([] { gVolumeSource = nullptr; });

// The node's own part of its path: a whole path for a top node, a name below.
constexpr int kComponentRole = Qt::UserRole;

const std::set<std::string, std::less<>> kSystemFileSystems = {
    "autofs", "binfmt_misc", "bpf", "cgroup", "cgroup2", "configfs", "debugfs", "devpts",
    "devtmpfs", "efivarfs", "fusectl", "fuse.gvfsd-fuse", "fuse.portal", "hugetlbfs", "mqueue",
    "nsfs", "proc", "pstore", "rpc_pipefs", "securityfs", "selinuxfs", "sysfs", "tracefs",
};
const std::set<std::string, std::less<>> kRamFileSystems = {"tmpfs", "ramfs"};
const std::set<std::string, std::less<>> kDiscFileSystems = {"iso9660", "udf"};
const std::set<std::string, std::less<>> kRemoteFileSystems = {
    "9p", "afs", "ceph", "cifs", "davfs", "fuse.rclone", "fuse.sshfs", "glusterfs", "ncpfs",
    "nfs", "nfs4", "smb3", "smbfs", "sshfs",
};
const std::set<std::string, std::less<>> kDiskFileSystems = {
    "bcachefs", "btrfs", "exfat", "ext2", "ext3", "ext4", "f2fs", "fuseblk", "hfsplus", "jfs",
    "nilfs2", "ntfs", "ntfs3", "overlay", "reiserfs", "vfat", "xfs", "zfs",
};

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// A folder the system keeps for itself, whatever is mounted there.
bool IsSystemFolder(const std::string& mountPoint)
{
    for (const char* folder : {"/proc", "/sys", "/dev", "/run"})
        if (mountPoint == folder || StartsWith(mountPoint, std::string(folder) + "/"))
            return !StartsWith(mountPoint, "/run/media/");
    return false;
}

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

// The mount table writes blanks and backslashes as \ and three octal digits.
std::string Unescape(const std::string& field)
{
    std::string text;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) && IsOctal(field[i + 2])
            && IsOctal(field[i + 3])) {
            text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
            continue;
        }
        text += field[i];
    }
    return text;
}

// The parts of a path, the root "/" first, without empty or "." parts.
std::vector<std::string> Components(const std::string& path)
{
    std::vector<std::string> parts;
    for (const fs::path& part : fs::path(path).lexically_normal())
        if (!part.empty() && part != ".")
            parts.push_back(part.string());
    return parts;
}

bool IsRemovableDevice(const std::string& device)
{
    if (!StartsWith(device, "/dev/"))
        return false;
    const std::string name = fs::path(device).filename().string();
    // A partition's flag is its disk's, one folder up.
    for (const std::string& flag : {"/sys/class/block/" + name + "/removable", "/sys/class/block/" + name + "/../removable"}) {
        std::string value;
        try {
            value = ReadWholeFile(flag, kFolderViewFlagMaxSize).value_or("");
        } catch (const Exception&) {
        }
        if (!value.empty())
            return value[0] == '1';
    }
    return false;
}

std::vector<TVolume> Volumes()
{
    return gVolumeSource ? gVolumeSource() : MountedVolumes();
}

bool HasSubFolder(const std::string& folder)
{
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_directory(ignored))
            return true;
    }
    return false;
}

QIcon KindIcon(const QStyle* style, uint32_t kind)
{
    switch (kind) {
    case ddRemovable: return style->standardIcon(QStyle::SP_DriveFDIcon);
    case ddRemote: return style->standardIcon(QStyle::SP_DriveNetIcon);
    case ddCDRom: return style->standardIcon(QStyle::SP_DriveCDIcon);
    default: return style->standardIcon(QStyle::SP_DriveHDIcon);
    }
}

}  // namespace

std::optional<uint32_t> ClassifyMount(const std::string& fileSystem, const std::string& mountPoint,
                                      bool removableDevice)
{
    if (kSystemFileSystems.count(fileSystem) || IsSystemFolder(mountPoint))
        return std::nullopt;
    if (kRamFileSystems.count(fileSystem))
        return ddRamDisk;
    if (kDiscFileSystems.count(fileSystem))
        return ddCDRom;
    if (kRemoteFileSystems.count(fileSystem))
        return ddRemote;
    if (removableDevice || StartsWith(mountPoint, "/media/") || StartsWith(mountPoint, "/run/media/"))
        return ddRemovable;
    if (kDiskFileSystems.count(fileSystem))
        return ddFixed;
    return ddUnknown;
}

std::vector<TVolume> MountedVolumes()
{
    std::vector<TVolume> volumes;
    std::string text;
    try {
        text = ReadSystemTable("/proc/self/mounts", kFolderViewMountsMaxSize).value_or("");
    } catch (const Exception&) {
    }
    std::istringstream table(text);
    std::string device, mountPoint, fileSystem, rest;
    while (table >> device >> mountPoint >> fileSystem && std::getline(table, rest)) {
        mountPoint = Unescape(mountPoint);
        std::error_code error;
        if (!fs::is_directory(mountPoint, error))
            continue;  // a single file bound over another
        const std::optional<uint32_t> kind = ClassifyMount(fileSystem, mountPoint, IsRemovableDevice(device));
        if (!kind)
            continue;
        // A later mount over the same folder hides the earlier one.
        auto same = std::find_if(volumes.begin(), volumes.end(), [&](const TVolume& v) { return v.MountPoint == mountPoint; });
        if (same != volumes.end())
            same->Kind = *kind;
        else
            volumes.push_back({mountPoint, *kind});
    }
    return volumes;
}

void SetVolumeSource(std::function<std::vector<TVolume>()> source)
{
    gVolumeSource = std::move(source);
}

TFolderView::TFolderView(QWidget* parent) : QTreeWidget(parent)
{
    resize(121, 97);
    setFocusPolicy(Qt::StrongFocus);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setRootIsDecorated(true);
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::itemExpanded, this, &TFolderView::NodeExpanded);
    Fill();
}

void TFolderView::SetDisplayDrives(uint32_t drives)
{
    if (drives == FDisplayDrives)
        return;
    FDisplayDrives = drives;
    Fill();
}

QTreeWidgetItem* TFolderView::AddNode(QTreeWidgetItem* parent, const std::string& component, const QString& text,
                                      const QIcon& icon, const std::string& path)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    node->setText(0, text);
    node->setIcon(0, icon);
    node->setData(0, kComponentRole, QByteArray::fromStdString(component));
    node->setChildIndicatorPolicy(HasSubFolder(path) ? QTreeWidgetItem::ShowIndicator
                                                     : QTreeWidgetItem::DontShowIndicator);
    return node;
}

void TFolderView::Fill()
{
    clear();
    const QStyle* look = style();
    const std::string home = HomeFolder();
    AddNode(nullptr, home, QString::fromStdString(home), look->standardIcon(QStyle::SP_DirHomeIcon), home);

    std::vector<TVolume> volumes = Volumes();
    std::sort(volumes.begin(), volumes.end(), [](const TVolume& a, const TVolume& b) { return a.MountPoint < b.MountPoint; });
    // The root folder always leads the volumes; it is a fixed disk unless the table says more.
    auto root = std::find_if(volumes.begin(), volumes.end(), [](const TVolume& v) { return v.MountPoint == "/"; });
    if (root == volumes.end())
        volumes.insert(volumes.begin(), TVolume{"/", ddFixed});
    else
        std::rotate(volumes.begin(), root, root + 1);
    for (const TVolume& volume : volumes)
        if (volume.Kind & FDisplayDrives)
            AddNode(nullptr, volume.MountPoint, QString::fromStdString(volume.MountPoint), KindIcon(look, volume.Kind),
                    volume.MountPoint);

    if (QTreeWidgetItem* first = topLevelItem(0)) {
        setCurrentItem(first);
        first->setExpanded(true);
    }
}

std::string TFolderView::NodePath(const QTreeWidgetItem* node) const
{
    std::vector<std::string> parts;
    for (; node; node = node->parent())
        parts.push_back(node->data(0, kComponentRole).toByteArray().toStdString());
    std::string path = parts.back();
    for (auto part = parts.rbegin() + 1; part != parts.rend(); ++part)
        path = AddBackslash(path) + *part;
    return path;
}

void TFolderView::AddSubFolders(QTreeWidgetItem* node)
{
    THourglass hourglass;
    const std::string folder = NodePath(node);
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_directory(ignored))
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int order = QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    QIcon icon;
    icon.addPixmap(style()->standardPixmap(QStyle::SP_DirIcon), QIcon::Normal);
    icon.addPixmap(style()->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Selected);
    for (const std::string& name : names)
        AddNode(node, name, QString::fromStdString(name), icon, AddBackslash(folder) + name);
    if (names.empty())
        node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

void TFolderView::NodeExpanded(QTreeWidgetItem* node)
{
    if (node->childCount() == 0 && node->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator)
        AddSubFolders(node);
}

std::string TFolderView::GetSelectedPath() const
{
    const QTreeWidgetItem* node = currentItem();
    return node ? NodePath(node) : std::string();
}

void TFolderView::SetSelectedPath(const std::string& path)
{
    std::error_code error;
    if (!fs::path(path).is_absolute() || !fs::is_directory(path, error))
        return;
    const std::vector<std::string> wanted = Components(path);
    // The top node whose folder holds the path most closely.
    QTreeWidgetItem* node = nullptr;
    size_t matched = 0;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const std::vector<std::string> top = Components(NodePath(topLevelItem(i)));
        if (top.size() <= wanted.size() && std::equal(top.begin(), top.end(), wanted.begin())
            && (!node || top.size() > matched)) {
            node = topLevelItem(i);
            matched = top.size();
        }
    }
    if (!node)
        return;
    for (size_t i = matched; i < wanted.size(); ++i) {
        node->setExpanded(true);
        QTreeWidgetItem* next = nullptr;
        for (int c = 0; c < node->childCount() && !next; ++c)
            if (node->child(c)->data(0, kComponentRole).toByteArray().toStdString() == wanted[i])
                next = node->child(c);
        if (!next)
            break;
        node = next;
    }
    setCurrentItem(node);
    scrollToItem(node);
}

void TFolderView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}
