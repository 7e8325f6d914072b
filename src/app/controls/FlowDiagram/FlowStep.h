#pragma once

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qv {

// One step of a flow diagram: a chip label, an optional theme icon key ("IconBell"), a tone
// (0 plain, 1 accent, 2 danger) and the steps that follow it. A plain description: a diagram
// reads it when its root is set, and later changes show only when the root is set again.
class FlowStep : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QString icon READ icon WRITE setIcon)
    Q_PROPERTY(int tone READ tone WRITE setTone)
    Q_PROPERTY(QQmlListProperty<qv::FlowStep> steps READ stepsProperty)
    Q_CLASSINFO("DefaultProperty", "steps")

public:
    enum Tone { Plain = 0, Accent = 1, Danger = 2 };
    Q_ENUM(Tone)

    explicit FlowStep(QObject* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    QString icon() const { return m_icon; }
    void setIcon(const QString& icon) { m_icon = icon; }
    int tone() const { return m_tone; }
    void setTone(int tone) { m_tone = tone; }

    // The following steps, in order. Steps added from C++ are not owned by this step.
    QList<FlowStep*>& steps() { return m_steps; }
    const QList<FlowStep*>& steps() const { return m_steps; }
    QQmlListProperty<FlowStep> stepsProperty();

private:
    QString m_text;
    QString m_icon;
    int m_tone = Plain;
    QList<FlowStep*> m_steps;
};

} // namespace qv
