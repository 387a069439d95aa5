/*
 * Runs TFileOperation on real files in a test folder and checks the return value, the files left
 * behind and the boxes shown. A test writes its input, sets Options, SourceFiles and DestFiles,
 * queues answers where a question matters, then calls Copy or Execute. The message box handler set
 * by the fixture stands in for the user: it takes the next entry of Answers and stores the text in
 * Boxes. Boxes grows through the whole test, while Failures covers the latest run.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>

#include "controls/FileOperation.h"
#include "platform/MessageBox.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Records every box and answers from a queue (Yes when it runs dry).
class FileOperationTest : public ::testing::Test {
protected:
    FileOperationTest() : Root(TestFolder())
    {
        SetMessageBoxHandler([this](const TMessageBoxRequest& request) -> int {
            Boxes.push_back(request.Text);
            if (Answers.empty())
                return IDYES;
            const int answer = Answers.front();
            Answers.erase(Answers.begin());
            return answer;
        });
        // No progress window opens by default. Tests add flags with |= to keep it so, and the two
        // that want the window assign Options afresh with = to drop foSilent.
        Operation.Options = foSilent;
    }

    std::string Path(const std::string& name) const { return (Root / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const
    {
        fs::create_directories((Root / name).parent_path());
        WriteFileBytes(Root / name, bytes);
    }
    std::string Read(const std::string& name) const { return ReadFileBytes(Root / name); }
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // existing.
    bool Exists(const std::string& name) const { return fs::exists(fs::symlink_status(Root / name)); }

    fs::path Root;
    TFileOperation Operation;
    std::vector<std::string> Boxes;
    std::vector<int> Answers;
};

}  // namespace

TEST_F(FileOperationTest, MultiDestCopyWithoutConfirmationReplacesWithoutAsking)
{
    Write("work/Setup.ini", "[Setup]");
    Write("editor/Setup.exe.dat", std::string(3 << 20, 'x'));
    Write("disk/Setup.ini", "old");
    // With foMultiDestFiles the two lists are paired by index and a destination is a full file
    // name, so Setup.exe.dat can arrive as Setup.exe. The folder disk already exists through the
    // third Write, which leaves no folder question to upset the empty Boxes below.
    Operation.Options |= foMultiDestFiles | foNoConfirmation;
    Operation.SourceFiles = {Path("work/Setup.ini"), Path("editor/Setup.exe.dat")};
    Operation.DestFiles = {Path("disk/Setup.ini"), Path("disk/Setup.exe")};
    EXPECT_TRUE(Operation.Copy());
    EXPECT_EQ(Read("disk/Setup.ini"), "[Setup]");
    EXPECT_EQ(Read("disk/Setup.exe"), std::string(3 << 20, 'x'));
    EXPECT_TRUE(Boxes.empty());
    // The lists keep their entries.
    EXPECT_EQ(Operation.SourceFiles.size(), 2u);
}

TEST_F(FileOperationTest, ReplacingAsksAndNoSkipsWhileCancelAborts)
{
    Write("a.txt", "new a");
    Write("b.txt", "new b");
    Write("out/a.txt", "old a");
    Write("out/b.txt", "old b");
    Operation.SourceFiles = {Path("a.txt"), Path("b.txt")};
    Operation.DestFiles = {Path("out")};
    // No is for a.txt and Yes for b.txt. A refused replacement is a skip and not a failure, so
    // Copy still returns true.
    Answers = {IDNO, IDYES};
    EXPECT_TRUE(Operation.Copy());
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[0], "Le fichier « " + Path("out/a.txt") + " » existe déjà.\n\nVoulez-vous le remplacer ?");
    EXPECT_EQ(Read("out/a.txt"), "old a");
    EXPECT_EQ(Read("out/b.txt"), "new b");

    // The lists are unchanged, so a.txt is asked about first again, and Cancel there makes Copy
    // return false with Aborted set.
    Answers = {IDCANCEL};
    EXPECT_FALSE(Operation.Copy());
    EXPECT_TRUE(Operation.Aborted());
    EXPECT_EQ(Read("out/a.txt"), "old a");
}

TEST_F(FileOperationTest, AFailedItemMakesTheAnswerFalseAndIsNamed)
{
    Write("one.txt", "1");
    Operation.Options |= foMultiDestFiles | foNoConfirmation;
    // The missing file stands first to show that one failure does not stop the item after it.
    Operation.SourceFiles = {Path("missing.txt"), Path("one.txt")};
    Operation.DestFiles = {Path("out/missing.txt"), Path("out/one.txt")};
    Operation.Options |= foNoConfirmMkdir;
    EXPECT_FALSE(Operation.Copy());
    EXPECT_FALSE(Operation.Aborted());
    ASSERT_EQ(Operation.Failures().size(), 1u);
    EXPECT_EQ(Operation.Failures()[0].Path, Path("missing.txt"));
    EXPECT_EQ(Read("out/one.txt"), "1");
    // The error was shown...
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], Operation.Failures()[0].Message);
    // ...but not with foNoErrorUI.
    Operation.Options |= foNoErrorUI;
    EXPECT_FALSE(Operation.Copy());
    EXPECT_EQ(Boxes.size(), 1u);
    // A source without a destination fails too.
    Operation.DestFiles.pop_back();
    EXPECT_FALSE(Operation.Copy());
    // Now missing.txt fails as before and one.txt has no partner at index 1. The count is 2 and
    // not 4 because a run starts with an empty failure list.
    EXPECT_EQ(Operation.Failures().size(), 2u);
}

TEST_F(FileOperationTest, MissingDestinationFolderIsCreatedAfterAskingOrAborts)
{
    Write("a.txt", "a");
    Operation.SourceFiles = {Path("a.txt"), Path("a.txt")};
    Operation.Options |= foRenameOnCollision;
    Operation.DestFiles = {Path("new/folder")};
    Answers = {IDNO};
    EXPECT_FALSE(Operation.Copy());
    EXPECT_TRUE(Operation.Aborted());
    EXPECT_FALSE(Exists("new"));
    Answers = {IDYES};
    EXPECT_TRUE(Operation.Copy());
    EXPECT_EQ(Read("new/folder/a.txt"), "a");
    // The second copy of the same name got a free one.
    EXPECT_EQ(Read("new/folder/Copie de a.txt"), "a");
    // a.txt and Copie de a.txt are both taken now, so this run needs two further names and the
    // last one carries the number 3.
    EXPECT_TRUE(Operation.Copy());
    EXPECT_TRUE(Exists("new/folder/Copie (3) de a.txt"));
}

TEST_F(FileOperationTest, FoldersCopyWholeWithLinksKeptAsLinks)
{
    Write("outside.txt", "outside");
    Write("tree/sub/deep.txt", "deep");
    Write("tree/top.txt", "top");
    fs::create_symlink(Root / "outside.txt", Root / "tree/link");
    Operation.Options |= foNoConfirmation | foNoErrorUI;
    Operation.SourceFiles = {Path("tree")};
    // copy does not exist yet, so the single source folder arrives under that name: deep.txt ends
    // up in copy/sub and not in copy/tree/sub. In MoveAndRename two sources go to a missing
    // folder, and there dir keeps its own name below it.
    Operation.DestFiles = {Path("copy")};
    EXPECT_TRUE(Operation.Copy());
    EXPECT_EQ(Read("copy/sub/deep.txt"), "deep");
    EXPECT_EQ(Read("copy/top.txt"), "top");
    EXPECT_TRUE(fs::is_symlink(Root / "copy/link"));

    // Into itself: refused, nothing runs away.
    Operation.DestFiles = {Path("tree/sub/again")};
    EXPECT_FALSE(Operation.Copy());
    ASSERT_EQ(Operation.Failures().size(), 1u);
    // A copy that descended into its own output would find sub again inside again, so its absence
    // shows that no recursion began.
    EXPECT_FALSE(Exists("tree/sub/again/sub"));
}

TEST_F(FileOperationTest, AFifoAmongTheFilesIsRefusedWithoutWaitingAndTheOthersCopied)
{
    const TNoWaitGuard guard;
    Write("tree/Map0001.zym", "map");
    // Opening a FIFO for reading normally blocks until a writer appears, and there is none here,
    // so a plain open would hang the copy. Mode 0600 lets the owner read it, which rules out
    // permissions as the reason for the refusal.
    ASSERT_EQ(mkfifo(Path("tree/Map0002.zym").c_str(), 0600), 0);
    Operation.Options |= foNoConfirmation;
    Operation.SourceFiles = {Path("tree")};
    Operation.DestFiles = {Path("copy")};
    EXPECT_FALSE(Operation.Copy());
    EXPECT_EQ(Read("copy/Map0001.zym"), "map");
    EXPECT_FALSE(Exists("copy/Map0002.zym"));
    ASSERT_EQ(Operation.Failures().size(), 1u);
    EXPECT_EQ(Operation.Failures()[0].Path, Path("tree/Map0002.zym"));
    const std::string message =
        "Impossible de lire le fichier « " + Path("tree/Map0002.zym") + " » : ce n'est pas un fichier ordinaire.";
    EXPECT_EQ(Operation.Failures()[0].Message, message);
    EXPECT_EQ(Boxes, std::vector<std::string>{message});
    EXPECT_EQ(FolderNames(Root / "copy"), std::vector<std::string>{"Map0001.zym"}) << "no temporary file is left";
}

TEST_F(FileOperationTest, WildcardsMatchWithoutCaseAndFilesOnlyLeavesFolders)
{
    Write("src/a.TXT", "a");
    Write("src/b.txt", "b");
    Write("src/c.bin", "c");
    Write("src/d.txt/inner", "d");
    // d.txt matches the pattern by name, and foFilesOnly is what keeps that folder out.
    Operation.Options |= foNoConfirmation | foFilesOnly;
    Operation.SourceFiles = {Path("src/*.txt")};
    Operation.DestFiles = {Path("out")};
    EXPECT_TRUE(Operation.Copy());
    EXPECT_TRUE(Exists("out/a.TXT"));
    EXPECT_TRUE(Exists("out/b.txt"));
    EXPECT_FALSE(Exists("out/c.bin"));
    EXPECT_FALSE(Exists("out/d.txt"));
}

TEST_F(FileOperationTest, DeleteAsksOnceAndNeverFollowsLinks)
{
    Write("keep/precious.txt", "precious");
    Write("gone/file.txt", "x");
    // The link sits inside the folder to delete and points to a folder outside it. Following it
    // would remove precious.txt.
    fs::create_directory_symlink(Root / "keep", Root / "gone/link");
    Operation.SourceFiles = {Path("gone")};
    Answers = {IDNO};
    EXPECT_FALSE(Operation.Execute(FO_DELETE));
    EXPECT_TRUE(Exists("gone/file.txt"));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], "Voulez-vous vraiment supprimer « " + Path("gone") + " » ?");
    EXPECT_TRUE(Operation.Execute(FO_DELETE));
    EXPECT_FALSE(Exists("gone"));
    EXPECT_EQ(Read("keep/precious.txt"), "precious");
}

TEST_F(FileOperationTest, MoveAndRename)
{
    Write("a.txt", "a");
    Write("dir/x.txt", "x");
    Operation.Options |= foNoConfirmation;
    Operation.SourceFiles = {Path("a.txt"), Path("dir")};
    Operation.DestFiles = {Path("moved")};
    Operation.Options |= foNoConfirmMkdir;
    EXPECT_TRUE(Operation.Execute(FO_MOVE));
    EXPECT_FALSE(Exists("a.txt"));
    EXPECT_EQ(Read("moved/a.txt"), "a");
    EXPECT_EQ(Read("moved/dir/x.txt"), "x");

    Operation.SourceFiles = {Path("moved/a.txt")};
    Operation.DestFiles = {Path("moved/b.txt")};
    EXPECT_TRUE(Operation.Execute(FO_RENAME));
    EXPECT_EQ(Read("moved/b.txt"), "a");
    // Renaming onto an existing name fails and keeps both.
    Write("moved/c.txt", "c");
    Operation.SourceFiles = {Path("moved/b.txt")};
    Operation.DestFiles = {Path("moved/c.txt")};
    Operation.Options |= foNoErrorUI;
    // foNoConfirmation is still set, yet it does not let a rename replace c.txt the way a copy
    // replaces its target.
    EXPECT_FALSE(Operation.Execute(FO_RENAME));
    EXPECT_EQ(Read("moved/c.txt"), "c");
    EXPECT_EQ(Read("moved/b.txt"), "a");
}

TEST_F(FileOperationTest, WithTheProgressWindowTheCopyCompletes)
{
    Write("a.txt", "a");
    Operation.Options = foNoConfirmation | foNoConfirmMkdir;
    Operation.SourceFiles = {Path("a.txt")};
    Operation.DestFiles = {Path("out/a.txt")};
    EXPECT_TRUE(Operation.Copy());
    EXPECT_EQ(Read("out/a.txt"), "a");
}

TEST_F(FileOperationTest, CancelInTheMiddleOfAFileLeavesTheOldTargetWhole)
{
    // A file of 3 MiB can be caught partly written; a tiny one could be finished before the timer
    // looks.
    Write("big.bin", std::string(3 << 20, 'n'));
    Write("later.txt", "later");
    Write("out/big.bin", "old");
    Operation.Options = foNoConfirmation | foNoConfirmMkdir;
    Operation.SourceFiles = {Path("big.bin"), Path("later.txt")};
    Operation.DestFiles = {Path("out")};
    // Cancels once the copy has written part of the file beside its target.
    bool cancelledMidway = false;
    QTimer watcher;
    // Interval 0 makes the timer fire whenever events are handled, which during Copy depends on
    // the operation handling them between its writes.
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (const fs::directory_entry& entry : fs::directory_iterator(Root / "out"))
            if (entry.path().filename().string().starts_with(".big.bin.tmp") && entry.file_size() > 0)
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (auto* progress = qobject_cast<QProgressDialog*>(window)) {
                        progress->cancel();
                        cancelledMidway = true;
                    }
    });
    watcher.start();
    EXPECT_FALSE(Operation.Copy());
    watcher.stop();
    // Without this check the test could end without having met a half-written file, and the lines
    // below would say nothing about a cut copy.
    ASSERT_TRUE(cancelledMidway);
    EXPECT_TRUE(Operation.Aborted());
    // A cancel is reported through Aborted and does not count as a failed item.
    EXPECT_TRUE(Operation.Failures().empty());
    EXPECT_EQ(Read("out/big.bin"), "old");
    // Nothing of the cut copy stays, and the cancel ends the whole operation.
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(Root / "out"))
        left.push_back(entry.path().filename().string());
    // later.txt is absent from the folder as well, since the second source is not copied after the
    // cancel.
    EXPECT_EQ(left, std::vector<std::string>{"big.bin"});
}
