#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <initializer_list>
#include <utility>

namespace qv {

// The base of the page, section, dialog and window view models: the saved notice, the uniform report
// of a failed save, and the scroll position that the main window's back and forward history restores.
// UI thread only.
//
// Bindable properties follow one pattern (SetProperty): an unchanged value does nothing; otherwise the
// value is stored and the changed notification of the property, then of each property derived from it,
// is raised in that order. A notification names a property and is raised by emitting the property's
// NOTIFY signal, which therefore takes no arguments.
class ViewModelBase : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the program's view models")
    Q_PROPERTY(double scrollOffset READ scrollOffset WRITE setScrollOffset NOTIFY scrollOffsetChanged)
    Q_PROPERTY(qv::ViewModelBase* scrollTarget READ scrollTarget NOTIFY scrollTargetChanged)

public:
    explicit ViewModelBase(QObject* parent = nullptr);

    // The vertical scroll offset remembered for the scroll viewer showing this view model; 0 at first.
    double scrollOffset() const { return m_scrollOffset; }
    void setScrollOffset(double value);

    // The view model whose scrollOffset stands for the page's scroll position: this one, unless a
    // subclass shows another inside itself.
    virtual ViewModelBase* scrollTarget();

    // Announces a stored change: raises saved().
    void RaiseSaved();

    // Reports a failed save: logs an error line "<what>: <error's full text>" and returns the status
    // text "Couldn't save: <error's message>". `what` names the operation in lower case
    // ("save alarms failed").
    static QString SaveFailed(const QString& what, const std::exception& error);

signals:
    // The view model has stored a change.
    void saved();
    void scrollOffsetChanged();
    void scrollTargetChanged();

protected:
    // Raises the changed notification of one property. A name that is null or empty, or names no
    // property with a NOTIFY signal, raises nothing. Subclasses may add behaviour after the base's.
    virtual void OnPropertyChanged(const char* name);

    // Stores a new value of a bindable property and notifies the property and the ones derived from
    // it, in the order given; does nothing when the value is unchanged. Returns whether it changed.
    template <typename T, typename U> bool SetProperty(T& field, U&& value, std::initializer_list<const char*> names)
    {
        if (field == value) {
            return false;
        }
        field = std::forward<U>(value);
        for (const char* name : names) {
            OnPropertyChanged(name);
        }
        return true;
    }

private:
    double m_scrollOffset = 0;
};

} // namespace qv
