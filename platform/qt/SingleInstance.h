#pragma once
// The guard that keeps the editor to one running instance per user, in place of a named
// mutex. Taking it is atomic: a lock file, created exclusively and held for the run (a
// lock left by a process that died is taken over), in the user's private temporary folder.
// The running instance also listens on a local socket of the same name, through which a
// later start asks it to come to the front.
#include <memory>
#include <string>

#include <QObject>

// The editor's guard. TovPatcher takes it too while it rewrites the editor's program file,
// so that the file is never replaced under a running editor.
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
