#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QSocketNotifier;

namespace qv {

// One running copy per user and mode. A lock file "<name>.lock" in the user's runtime folder (private
// to the user) marks the copy that runs; a local socket "<name>.Show" beside it takes "show your
// window" requests from later copies. A connection is only ever a bare request: nothing is read from
// it, and only one from a process of the same user counts. The lock of a copy that died is taken over.
// The socket is a plain local one watched by the event loop, so the program needs no network library.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kName = "Quintavel.SingleInstance";
    static constexpr const char* kSimName = "Quintavel.SingleInstance.Sim";

    enum class Outcome {
        Owned, // this copy runs
        HeldByOther, // another copy runs
        Refused, // the lock file could not be made (no access): logged
    };

    // The ordinary name, or the ".Sim" one for the scratch-database runs.
    static QString NameFor(bool usesScratchDatabase);
    // The folder of the lock files and sockets: the user's runtime folder, made private (0700).
    static QString Folder();

    // Tries to take the lock without waiting (timeoutMs 0) or waiting up to timeoutMs.
    SingleInstance(const QString& name, int timeoutMs = 0);
    ~SingleInstance() override; // releases the lock

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Outcome outcome() const { return m_outcome; }
    bool owned() const { return m_outcome == Outcome::Owned; }
    // Releases the lock now (also done by the destructor).
    void Release();

    // Starts listening for show requests; each one emits showRequested on this object's thread. Only
    // for the owner. False when the socket cannot be made (logged).
    bool ListenForShowRequests();

    // Asks the copy that holds the name to show its window; nothing when none listens. Writes nothing
    // to the log. Waits at most timeoutMs for the connection.
    static void AskRunningCopyToShow(const QString& name, int timeoutMs = 2000);

signals:
    void showRequested();

private:
    void AcceptShowRequests();
    void StopListening();

    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    Outcome m_outcome = Outcome::Refused;
    int m_listener = -1; // the listening socket, or -1
    QString m_socketPath;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace qv
