#pragma once

#include "common/MatchType.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qv {

// One "+ name" chip of a members section: a site or app used today that one click adds. Immutable;
// two suggestions are equal when their label, kind and pattern are.
class MemberSuggestionViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the members section")
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString chip READ chip CONSTANT)

public:
    MemberSuggestionViewModel(QString label, qv::MatchType type, QString pattern, QObject* parent = nullptr);

    QString label() const { return m_label; }
    qv::MatchType Type() const { return m_type; }
    QString Pattern() const { return m_pattern; }
    QString chip() const { return QStringLiteral("+ ") + m_label; }

    friend bool operator==(const MemberSuggestionViewModel& a, const MemberSuggestionViewModel& b)
    {
        return a.m_label == b.m_label && a.m_type == b.m_type && a.m_pattern == b.m_pattern;
    }

private:
    QString m_label;
    qv::MatchType m_type;
    QString m_pattern;
};

} // namespace qv
