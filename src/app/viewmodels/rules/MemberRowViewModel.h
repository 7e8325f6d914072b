#pragma once

#include "guard/GuardMember.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace qv {

// One member in a members section's site or app list: what it names, today's use and whether the
// settings lock lets it go. Made by the section on every rebuild; only the usage label changes later.
// UI thread only.
class MemberRowViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the members section")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString sub READ sub CONSTANT)
    Q_PROPERTY(bool hasSub READ hasSub CONSTANT)
    Q_PROPERTY(QString usageLabel READ usageLabel NOTIFY usageLabelChanged)
    Q_PROPERTY(bool hasUsage READ hasUsage NOTIFY hasUsageChanged)
    Q_PROPERTY(bool canRemove READ canRemove CONSTANT)

public:
    // position: where the member stands in its group's member list.
    MemberRowViewModel(
        GuardMember member, qsizetype position, QString usageLabel, bool canRemove, QObject* parent = nullptr);

    const GuardMember& Member() const { return m_member; }
    qsizetype Position() const { return m_position; }

    QString title() const { return m_title; }
    QString sub() const { return m_sub.value_or(QString()); }
    bool hasSub() const { return m_sub.has_value() && !m_sub->isEmpty(); }
    QString usageLabel() const { return m_usageLabel; }
    void SetUsageLabel(const QString& value);
    bool hasUsage() const { return !m_usageLabel.isEmpty(); }
    bool canRemove() const { return m_canRemove; }

signals:
    void usageLabelChanged();
    void hasUsageChanged();

private:
    GuardMember m_member;
    qsizetype m_position;
    QString m_title;
    std::optional<QString> m_sub;
    QString m_usageLabel;
    bool m_canRemove;
};

} // namespace qv
