/*
 * Tests two locks: TSingleInstance, which lets one holder at a time have a name, and
 * TProgramFileLock, which marks a program's file as in use. Several objects in one process stand
 * for separate runs of a program. The guard tests share the name "ZynMutex", so each depends on
 * the destructors of the one before to release it.
 */
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "platform/qt/SingleInstance.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(SingleInstanceTest, OnlyOneInstanceHoldsTheGuard)
{
    // Held by pointer so that it can be destroyed in mid-test, as when the first program ends.
    auto first = std::make_unique<TSingleInstance>("ZynMutex");
    TSingleInstance second("ZynMutex");
    EXPECT_TRUE(first->Acquire());
    EXPECT_FALSE(second.Acquire());
    EXPECT_FALSE(second.Owned());

    first.reset();
    EXPECT_TRUE(second.Acquire());
}

TEST(SingleInstanceTest, ALaterStartBringsTheRunningOneForward)
{
    TSingleInstance running("ZynMutex");
    ASSERT_TRUE(running.Acquire());
    // Connected before the later start calls, or its signal could be missed.
    QSignalSpy activations(&running, &TSingleInstance::ActivationRequested);

    TSingleInstance later("ZynMutex");
    ASSERT_FALSE(later.Acquire());
    EXPECT_TRUE(later.ActivateRunning());
    // The request reaches the running guard through the event loop, which wait runs for up to 5
    // seconds.
    EXPECT_TRUE(activations.wait(5000));
}

TEST(SingleInstanceTest, WithNoInstanceRunningNobodyAnswers)
{
    TSingleInstance alone("ZynMutex");
    // It never called Acquire, so nothing listens under the name, not even itself.
    EXPECT_FALSE(alone.ActivateRunning());
}

TEST(SingleInstanceTest, TheGuardOfAProcessThatEndedIsTakenOver)
{
    // The lock file and socket a crashed editor leaves: the process id names no process.
    const std::string folder = GetTempFolder();
    QFile lock(QString::fromStdString(folder + "ZynMutex.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The number is far above 4194304, the highest limit Linux allows for process ids, so no live
    // process can match it.
    lock.write("2147483646\nTovStudio\n\n");
    lock.close();
    // An ordinary file in the socket's place: the new guard has to clear it before it can listen
    // there.
    QFile socket(QString::fromStdString(folder + "ZynMutex"));
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();

    TSingleInstance next("ZynMutex");
    EXPECT_TRUE(next.Acquire());
    TSingleInstance later("ZynMutex");
    // Reaching the guard shows that the socket was replaced too, not the lock alone.
    EXPECT_TRUE(later.ActivateRunning());
}

}  // namespace

namespace {

// The running editor's mark lies on its program file, so that a patcher sees it whatever the
// environment (TMPDIR, XDG_RUNTIME_DIR) of either.
TEST(ProgramFileLockTest, WhileAProgramRunsFromTheFileNoExclusiveLockIsTaken)
{
    const std::string program = GetTempFolder() + "Programme";
    QFile file(QString::fromStdString(program));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The locks need an existing file but not its content, so an empty one will do.
    file.close();

    auto running = std::make_unique<TProgramFileLock>(program);
    ASSERT_TRUE(running->LockShared());
    auto second = std::make_unique<TProgramFileLock>(program);
    EXPECT_TRUE(second->LockShared()) << "a second run of the same program";
    // Changed once the shared locks are held, so a lock looked up through either variable would no
    // longer be found by the patcher.
    setenv("TMPDIR", "/", 1);
    setenv("XDG_RUNTIME_DIR", "/", 1);
    TProgramFileLock patcher(program);
    EXPECT_FALSE(patcher.TryLockExclusive());
    running.reset();
    EXPECT_FALSE(patcher.TryLockExclusive()) << "the second run still holds it";
    // With the last shared holder gone, the exclusive lock is free; releasing only one of the two
    // was not enough.
    second.reset();
    EXPECT_TRUE(patcher.TryLockExclusive());

    // A file that does not exist gives false for both kinds of lock, not an exception.
    TProgramFileLock missing(program + "-absent");
    EXPECT_FALSE(missing.TryLockExclusive());
    EXPECT_FALSE(missing.LockShared());
}

TEST(ProgramFileLockTest, AFifoInTheProgramsPlaceDoesNotMakeTheLockWait)
{
    const TNoWaitGuard guard;
    const std::string program = (TestFolder() / "Programme").string();
    // Opening a FIFO normally waits until its other end is opened, which nobody does here.
    ASSERT_EQ(mkfifo(program.c_str(), 0600), 0);
    TProgramFileLock patcher(program);
    EXPECT_TRUE(patcher.TryLockExclusive()) << "nothing runs from it";
}

TEST(ProgramFileLockTest, TheRunningProgramsOwnFileIsFoundWhateverNameStartedIt)
{
    TProgramFileLock self(TProgramFileLock::ThisProgram);
    ASSERT_TRUE(self.LockShared());
    char path[4096] = {};
    // readlink adds no closing zero; the zeroed array and the one byte held back supply it.
    ASSERT_GT(readlink("/proc/self/exe", path, sizeof path - 1), 0);
    TProgramFileLock byName(path);
    // The two objects conflict although they belong to one process, which shows that both reached
    // the same file.
    EXPECT_FALSE(byName.TryLockExclusive());
}

}  // namespace
