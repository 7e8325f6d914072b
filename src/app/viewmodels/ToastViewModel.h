#pragma once

#include "ViewModelBase.h"

#include <QString>

namespace qv {

// The texts of one toast, fixed when it is made: the title, a detail whose figures stand out and a
// muted body; the detail and body show only when they are not blank.
class ToastViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the toast service")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString detail READ detail CONSTANT)
    Q_PROPERTY(bool hasDetail READ hasDetail CONSTANT)
    Q_PROPERTY(QString body READ body CONSTANT)
    Q_PROPERTY(bool hasBody READ hasBody CONSTANT)

public:
    ToastViewModel(QString title, QString detail, QString body, QObject* parent = nullptr);

    QString title() const { return m_title; }
    QString detail() const { return m_detail; }
    bool hasDetail() const { return !m_detail.trimmed().isEmpty(); }
    QString body() const { return m_body; }
    bool hasBody() const { return !m_body.trimmed().isEmpty(); }

private:
    const QString m_title;
    const QString m_detail;
    const QString m_body;
};

} // namespace qv
