#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace qv {

// One status card of the rule editor: what the rule's warning or block does, in a heading ("WARNS",
// "BLOCKS"), a main line and an optional second line. Immutable; equal when the three texts are.
class StatusRowViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the rule editor")
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString main READ main CONSTANT)
    Q_PROPERTY(QString sub READ sub CONSTANT)
    Q_PROPERTY(bool hasSub READ hasSub CONSTANT)

public:
    StatusRowViewModel(QString label, QString main, std::optional<QString> sub, QObject* parent = nullptr);

    QString label() const { return m_label; }
    QString main() const { return m_main; }
    QString sub() const { return m_sub.value_or(QString()); }
    const std::optional<QString>& Sub() const { return m_sub; }
    bool hasSub() const { return m_sub.has_value() && !m_sub->isEmpty(); }

    friend bool operator==(const StatusRowViewModel& a, const StatusRowViewModel& b)
    {
        return a.m_label == b.m_label && a.m_main == b.m_main && a.m_sub == b.m_sub;
    }

private:
    QString m_label;
    QString m_main;
    std::optional<QString> m_sub;
};

} // namespace qv
