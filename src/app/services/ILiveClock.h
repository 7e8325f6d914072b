#pragma once

#include <QObject>

namespace qv {

// The once-a-second clock of the live screens, ticking on the UI thread shortly after each whole
// second of the wall clock. Start does nothing while the clock runs; after Stop no tick is raised until
// the next Start.
class ILiveClock : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void Start() = 0;
    virtual void Stop() = 0;

signals:
    void ticked();
};

} // namespace qv
