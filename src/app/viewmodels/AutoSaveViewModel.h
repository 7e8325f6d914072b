#pragma once

#include "ViewModelBase.h"

#include <QSet>
#include <QString>

namespace qv {

// The base of settings pages that save on every change of a watched property. The watched names are
// the Qt property names ("showTime"), compared exactly (letter case counts).
//
// A changed notification of a watched property calls AutoSave(name) at once, on the same thread,
// before the setter that caused it returns; but not before the subclass has called MarkLoaded() as the
// last step of its constructor, and not while IsAutoSavePaused() is true. A failure that escapes
// AutoSave is logged and goes no further (a setter called from QML must not throw).
class AutoSaveViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit AutoSaveViewModel(QSet<QString> watchedNames, QObject* parent = nullptr);

protected:
    bool IsLoaded() const { return m_isLoaded; }
    // Sets IsLoaded for good; called by the subclass after it has loaded its values.
    void MarkLoaded() { m_isLoaded = true; }

    // True while the subclass applies values that must not be saved.
    virtual bool IsAutoSavePaused() const = 0;
    // Saves after a change of the named watched property.
    virtual void AutoSave(const QString& name) = 0;

    void OnPropertyChanged(const char* name) override;

private:
    const QSet<QString> m_watchedNames;
    bool m_isLoaded = false;
};

} // namespace qv
