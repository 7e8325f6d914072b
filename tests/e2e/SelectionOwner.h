#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace qv::e2e {

// Holds text on an X display's clipboard and primary selection, as a program the user copied from
// would: it owns both selections on a connection of its own and answers every request for their
// targets or text from a thread of its own, so that a paste in the program under test really gets the
// text. Everything stops when the object goes.
class SelectionOwner {
public:
    // display: e.g. ":12". Failure() tells whether it could connect.
    explicit SelectionOwner(const QString& display);
    ~SelectionOwner();
    SelectionOwner(const SelectionOwner&) = delete;
    SelectionOwner& operator=(const SelectionOwner&) = delete;

    // Empty when the owner is serving; otherwise what failed.
    const QString& Failure() const { return m_failure; }

    // Takes both selections again with this text; whether the X server made this the owner.
    bool Offer(const QString& text);

    // Reads the clipboard as any other program would (a separate connection): its UTF-8 text, or none
    // when nobody answered within the deadline.
    std::optional<QString> ReadClipboard(int deadlineMs) const;

private:
    void Serve();
    void Answer(const xcb_selection_request_event_t& request);
    xcb_atom_t Atom(const char* name) const;

    QString m_display;
    QString m_failure;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_window = 0;
    std::mutex m_textMutex; // guards m_text
    QByteArray m_text;
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};

} // namespace qv::e2e
