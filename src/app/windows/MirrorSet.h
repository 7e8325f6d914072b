#pragma once

#include "interventions/MonitorInfo.h"

#include <QList>
#include <QPointer>
#include <QWindow>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qv {

// The mirror windows of one prompt window: one on every monitor but the one the prompt covers, kept in
// step with the monitors on every Sync (monitors plugged in, unplugged, moved or rescaled). The prompt
// window is moved to the primary (or first) monitor when its own monitor goes. UI thread only.
class MirrorSet {
public:
    // Makes the mirror for a monitor; the set places it there and shows it.
    using MirrorFactory = std::function<std::unique_ptr<QWindow>(const MonitorInfo&)>;
    using ScreenSource = std::function<QList<MonitorInfo>()>;

    // Records the home monitor and syncs once; when that fails the mirrors made so far are closed and
    // the error goes on. screens: where the monitors are read (ScreenLayout::Snapshot when empty).
    static std::unique_ptr<MirrorSet> Show(
        QWindow& prompt, const MonitorInfo& home, MirrorFactory factory, ScreenSource screens = {});

    MirrorSet(QWindow& prompt, const MonitorInfo& home, MirrorFactory factory, ScreenSource screens);
    ~MirrorSet();

    MirrorSet(const MirrorSet&) = delete;
    MirrorSet& operator=(const MirrorSet&) = delete;

    // Brings the prompt and the mirrors in line with the monitors attached now. Nothing after Close.
    void Sync();
    // Closes and forgets every mirror; later Syncs do nothing. Idempotent.
    void Close();

    const MonitorInfo& Home() const { return m_home; }
    // The mirrors, in the order they were made.
    QList<QWindow*> Mirrors() const;
    // The mirror covering a monitor, or null.
    QWindow* MirrorOn(const MonitorId& id) const;
    // The prompt (first, while it lives) and every mirror, each with the monitor it is to cover.
    QList<std::pair<QWindow*, MonitorInfo>> Placed() const;
    bool IsClosed() const { return m_closed; }

private:
    struct Mirror {
        MonitorId Id;
        std::unique_ptr<QWindow> Window;
        MonitorInfo Monitor;
    };

    static void Dispose(std::unique_ptr<QWindow> window);

    QPointer<QWindow> m_prompt;
    MonitorInfo m_home;
    MirrorFactory m_factory;
    ScreenSource m_screens;
    std::vector<Mirror> m_mirrors;
    bool m_closed = false;
};

} // namespace qv
