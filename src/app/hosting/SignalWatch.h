#pragma once

#include <QObject>
#include <memory>

class QSocketNotifier;

namespace qv {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the thread that made the watch (the UI
// thread), so the program shuts down as after a quit: the loop stops and the timeline is flushed. One
// watch per process; the handlers are restored to the default when it is destroyed.
class SignalWatch : public QObject {
    Q_OBJECT

public:
    explicit SignalWatch(QObject* parent = nullptr);
    ~SignalWatch() override;

    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

signals:
    void signalled(int signalNumber);

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace qv
