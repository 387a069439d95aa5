/*
 * Checks how mounts are sorted into drive kinds and how TFolderView builds its tree, finds a path
 * in it and reacts to the mouse. The view tests run on a prepared home folder and on four made-up
 * volumes handed over through SetVolumeSource, which has to happen before a view is built. Top
 * nodes carry full paths and the nodes below them folder names. Children are read when a node
 * opens, and selecting a path opens the nodes on the way.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <QTest>

#include "controls/FolderView.h"
#include "platform/Paths.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

TEST(FolderView, MountsAreClassedByFileSystemAndPlace)
{
    struct Case {
        const char* FileSystem;
        const char* MountPoint;
        bool Removable;
        // Empty means that the mount is not classed as a drive at all, while ddUnknown is a kind
        // of its own.
        std::optional<uint32_t> Kind;
    };
    const Case cases[] = {
        {"ext4", "/", false, ddFixed},
        {"overlay", "/", false, ddFixed},
        {"btrfs", "/home", false, ddFixed},
        {"vfat", "/media/alice/CLE", false, ddRemovable},
        {"ext4", "/mnt/usb", true, ddRemovable},
        {"exfat", "/run/media/bob/DISK", false, ddRemovable},
        {"iso9660", "/media/cdrom", true, ddCDRom},
        {"nfs4", "/srv/share", false, ddRemote},
        {"fuse.sshfs", "/home/alice/distant", false, ddRemote},
        {"tmpfs", "/tmp", false, ddRamDisk},
        {"squashfs", "/snap/core/1", false, ddUnknown},
        {"proc", "/proc", false, std::nullopt},
        {"tmpfs", "/run/user/1000", false, std::nullopt},
        {"tmpfs", "/dev/shm", false, std::nullopt},
        {"cgroup2", "/sys/fs/cgroup", false, std::nullopt},
    };
    // File system, place and flag all count. tmpfs is a RAM disk at /tmp but nothing at /dev/shm;
    // vfat below /media is removable with the flag false; iso9660 stays a CD-ROM with the flag
    // true.
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyMount(c.FileSystem, c.MountPoint, c.Removable), c.Kind) << c.FileSystem << " " << c.MountPoint;
}

TEST(FolderView, MountedVolumesAreFolders)
{
    const std::vector<TVolume> volumes = MountedVolumes();
    for (const TVolume& volume : volumes)
        EXPECT_TRUE(fs::is_directory(volume.MountPoint)) << volume.MountPoint;
}

namespace {

class FolderViewTest : public ::testing::Test {
protected:
    FolderViewTest() : Home(HomeFolder()), Drives(TestFolder())
    {
        fs::create_directories(Home + "/Projets/Jeu1/Map");
        fs::create_directories(Home + "/.cache");
        fs::create_directories(Home + "/documents");
        WriteFileBytes(Home + "/notes.txt", "x");
        fs::create_directories(Drives / "usb" / "Sauvegardes");
        fs::create_directories(Drives / "cd");
        fs::create_directories(Drives / "other");
        // The order usb, cd, other, / differs from the order expected in the tree, which shows
        // that the view sorts the volumes.
        SetVolumeSource([this] {
            return std::vector<TVolume>{{(Drives / "usb").string(), ddRemovable},
                                        {(Drives / "cd").string(), ddCDRom},
                                        {(Drives / "other").string(), ddUnknown},
                                        {"/", ddFixed}};
        });
    }

    QStringList TopNodes(const TFolderView& view) const
    {
        QStringList texts;
        for (int i = 0; i < view.topLevelItemCount(); ++i)
            texts << view.topLevelItem(i)->text(0);
        return texts;
    }

    std::string Home;
    fs::path Drives;
};

}  // namespace

TEST_F(FolderViewTest, TopNodesAreHomeRootAndTheVolumesShown)
{
    TFolderView view;
    EXPECT_EQ(view.size(), QSize(121, 97));
    const QString drives = QString::fromStdString(Drives.string());
    // The volume other is left out because ddUnknown is not among the kinds shown by default.
    EXPECT_EQ(TopNodes(view), QStringList({QString::fromStdString(Home), "/", drives + "/cd", drives + "/usb"}));
    // The first node is selected and open, its folders loaded in name order, hidden ones too.
    EXPECT_EQ(view.GetSelectedPath(), Home);
    QTreeWidgetItem* home = view.topLevelItem(0);
    EXPECT_TRUE(home->isExpanded());
    ASSERT_EQ(home->childCount(), 3);
    // Case is ignored in the order: by byte value Projets would come before documents.
    EXPECT_EQ(home->child(0)->text(0), ".cache");
    EXPECT_EQ(home->child(1)->text(0), "documents");
    EXPECT_EQ(home->child(2)->text(0), "Projets");
    // Below that, nothing is loaded until a node opens.
    EXPECT_EQ(home->child(2)->childCount(), 0);
    // Projets has the subfolder Jeu1, so it offers to open although it has no child nodes yet;
    // documents is empty and offers nothing.
    EXPECT_EQ(home->child(2)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(home->child(1)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);

    view.SetDisplayDrives(ddFixed);
    EXPECT_EQ(TopNodes(view), QStringList({QString::fromStdString(Home), "/"}));
    view.SetDisplayDrives(ddFixed | ddUnknown);
    // The three are home, / and other: the kinds are bits to combine, and home stays under both
    // masks.
    EXPECT_EQ(TopNodes(view).size(), 3);
}

TEST_F(FolderViewTest, SelectingAPathThreeLevelsDeepOpensTheLevelsAbove)
{
    TFolderView view;
    const std::string deep = Home + "/Projets/Jeu1/Map";
    view.SetSelectedPath(deep);
    EXPECT_EQ(view.GetSelectedPath(), deep);
    QTreeWidgetItem* projets = view.topLevelItem(0)->child(2);
    EXPECT_TRUE(projets->isExpanded());
    EXPECT_TRUE(projets->child(0)->isExpanded());
    EXPECT_EQ(view.currentItem()->text(0), "Map");

    // Through a volume: the closest top node is taken.
    const std::string backup = (Drives / "usb" / "Sauvegardes").string();
    // The path lies below both / and the usb node, and the longer match wins. The closing slash is
    // dropped from the answer.
    view.SetSelectedPath(backup + "/");
    EXPECT_EQ(view.GetSelectedPath(), backup);
    EXPECT_EQ(view.currentItem()->parent(), view.topLevelItem(3));
}

TEST_F(FolderViewTest, SearchStopsAtTheFirstFolderWithoutANode)
{
    TFolderView view;
    fs::create_directories(Home + "/nouveau/dedans");  // after the home node was loaded
    // The children of home were read when the view was built, so nouveau has no node and the
    // selection is still home.
    view.SetSelectedPath(Home + "/nouveau/dedans");
    EXPECT_EQ(view.GetSelectedPath(), Home);

    // Selecting documents first tells an unchanged selection apart from a fall back to home. The
    // bad inputs are a missing folder, a relative path, an empty string and a file.
    view.SetSelectedPath(Home + "/documents");
    for (const std::string& bad : {Home + "/absent", std::string("relatif/chemin"), std::string(), Home + "/notes.txt"}) {
        view.SetSelectedPath(bad);
        EXPECT_EQ(view.GetSelectedPath(), Home + "/documents") << bad;
    }
    view.clearSelection();
    view.setCurrentItem(nullptr);
    EXPECT_EQ(view.GetSelectedPath(), "");
}

TEST_F(FolderViewTest, RightPressDoesNotSelect)
{
    TFolderView view;
    view.resize(300, 300);
    view.show();
    QTreeWidgetItem* documents = view.topLevelItem(0)->child(1);
    const QPoint at = view.visualItemRect(documents).center();
    QTest::mousePress(view.viewport(), Qt::RightButton, {}, at);
    EXPECT_EQ(view.GetSelectedPath(), Home);
    // The left click at the same point shows that the point does hit documents, so the press
    // before it was not simply a miss.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(view.GetSelectedPath(), Home + "/documents");
}
