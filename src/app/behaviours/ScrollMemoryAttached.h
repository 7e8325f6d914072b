#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

namespace qv {

class ViewModelBase;

// ScrollMemory on one scroll viewer. Setting enabled to true wires the viewer once (setting false
// does nothing):
// - when the viewer comes into a window, the view model's offset is applied and, while a restore is
//   under way (until a job posted to the event loop has read and applied it once more), every scroll
//   change re-applies it, so layout passes of content that is still growing do not lose the position;
//   a view model that is set only after the viewer came into the window is read by that job;
// - otherwise every scroll change of a viewer in a window stores its offset in the view model.
class ScrollMemoryAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    explicit ScrollMemoryAttached(QObject* scrollViewer);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool value);

    bool isRestoring() const { return m_restoring; }

signals:
    void enabledChanged();

private slots:
    void onWindowChanged(QQuickWindow* window);
    void onScrollChanged();

private:
    void wire();
    void restore();
    void applySaved();
    QQuickItem* flickable();
    ViewModelBase* viewModel() const;

    QPointer<QQuickItem> m_flickable;
    bool m_enabled = false;
    bool m_wired = false;
    bool m_restoring = false;
    bool m_haveSaved = false; // the restore under way has read the view model's offset
    double m_savedOffset = 0;
};

} // namespace qv
