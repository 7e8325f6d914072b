#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qv {

// One segment of the guide's progress bar: a slide's position and title, how full the segment is and
// whether it belongs to the slide shown. UI thread only.
class GuideStepViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the guide")
    Q_PROPERTY(int index READ index CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(double fill READ fill NOTIFY fillChanged)
    Q_PROPERTY(bool isCurrent READ isCurrent NOTIFY isCurrentChanged)

public:
    GuideStepViewModel(int index, QString title, QObject* parent = nullptr);

    int index() const { return m_index; }
    QString title() const { return m_title; }
    // 0 to 1.
    double fill() const { return m_fill; }
    void SetFill(double fill);
    bool isCurrent() const { return m_isCurrent; }
    void SetIsCurrent(bool current);

signals:
    void fillChanged();
    void isCurrentChanged();

private:
    int m_index;
    QString m_title;
    double m_fill = 0;
    bool m_isCurrent = false;
};

} // namespace qv
