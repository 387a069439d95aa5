#pragma once
// The guard that keeps the editor to one running instance per user, in place of a named
// mutex. Taking it is atomic: a lock file, created exclusively and held for the run (a
// lock left by a process that died is taken over), in the user's private temporary folder.
// The running instance also listens on a local socket of the same name, through which a
// later start asks it to come to the front.
#include <memory>
#include <string>

#include <QObject>

// The editor's guard.
inline constexpr char kEditorInstanceName[] = "ZynMutex";

class QLocalServer;
class QLockFile;

class TSingleInstance : public QObject {
    Q_OBJECT

public:
    // Name: the guard's name; its files live in GetTempFolder().
    explicit TSingleInstance(const std::string& name);
    ~TSingleInstance() override;

    // Takes the guard; false when another instance holds it.
    bool Acquire();
    bool Owned() const;

    // Asks the instance that holds the guard to come to the front; false when none answers.
    bool ActivateRunning() const;

signals:
    // A later start asked this instance to come to the front.
    void ActivationRequested();

private:
    std::string FSocketPath;
    std::unique_ptr<QLockFile> FLock;
    std::unique_ptr<QLocalServer> FServer;
};

// The mark of a running program that every start of it shares, whatever its environment: a
// lock on its own program file (not on a name), held for the run. The editor holds it shared;
// TovPatcher replaces the editor's file only under the exclusive lock, which it cannot take
// while an editor runs from that file.
class TProgramFileLock {
public:
    // The running program's own file, whatever name or link started it.
    static constexpr char ThisProgram[] = "/proc/self/exe";

    // Path: the program file, through any link.
    explicit TProgramFileLock(const std::string& path);
    ~TProgramFileLock();
    TProgramFileLock(const TProgramFileLock&) = delete;
    TProgramFileLock& operator=(const TProgramFileLock&) = delete;

    // The running program's mark. While the file is being replaced it waits a few seconds
    // for the replacement to end; false when the lock was not taken.
    bool LockShared();
    // False at once while a program holds its mark, or when the file cannot be opened.
    bool TryLockExclusive();

private:
    int FFd = -1;
};
