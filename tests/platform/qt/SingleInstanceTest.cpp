#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "platform/qt/SingleInstance.h"

namespace {

TEST(SingleInstanceTest, OnlyOneInstanceHoldsTheGuard)
{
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
    QSignalSpy activations(&running, &TSingleInstance::ActivationRequested);

    TSingleInstance later("ZynMutex");
    ASSERT_FALSE(later.Acquire());
    EXPECT_TRUE(later.ActivateRunning());
    EXPECT_TRUE(activations.wait(5000));
}

TEST(SingleInstanceTest, WithNoInstanceRunningNobodyAnswers)
{
    TSingleInstance alone("ZynMutex");
    EXPECT_FALSE(alone.ActivateRunning());
}

TEST(SingleInstanceTest, TheGuardOfAProcessThatEndedIsTakenOver)
{
    // The lock file and socket a crashed editor leaves: the process id names no process.
    const std::string folder = GetTempFolder();
    QFile lock(QString::fromStdString(folder + "ZynMutex.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("2147483646\nTovStudio\n\n");
    lock.close();
    QFile socket(QString::fromStdString(folder + "ZynMutex"));
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();

    TSingleInstance next("ZynMutex");
    EXPECT_TRUE(next.Acquire());
    TSingleInstance later("ZynMutex");
    EXPECT_TRUE(later.ActivateRunning());
}

}  // namespace
