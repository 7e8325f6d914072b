#pragma once

namespace qv {

// The soft chime played whenever a toast is shown. Called on the UI thread; never throws.
class INotificationSound {
public:
    virtual ~INotificationSound() = default;

    virtual void Play() = 0;

protected:
    INotificationSound() = default;
    INotificationSound(const INotificationSound&) = default;
    INotificationSound& operator=(const INotificationSound&) = default;
};

} // namespace qv
