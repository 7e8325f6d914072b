#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace qv {

// The attached properties of NumberText on one QML Text. A text property holds "none" while it is
// undefined or null; any other value, even an empty string, counts as set.
class NumberTextAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QVariant figure READ figure WRITE setFigure NOTIFY figureChanged)
    Q_PROPERTY(QVariant highlight READ highlight WRITE setHighlight NOTIFY highlightChanged)
    Q_PROPERTY(QVariant sentence READ sentence WRITE setSentence NOTIFY sentenceChanged)
    Q_PROPERTY(bool liftEvent READ liftEvent WRITE setLiftEvent NOTIFY liftEventChanged)

public:
    explicit NumberTextAttached(QObject* textBlock);

    QVariant figure() const { return m_figure; }
    void setFigure(const QVariant& value);
    QVariant highlight() const { return m_highlight; }
    void setHighlight(const QVariant& value);
    QVariant sentence() const { return m_sentence; }
    void setSentence(const QVariant& value);
    bool liftEvent() const { return m_liftEvent; }
    void setLiftEvent(bool value);

    // Whether one of the three texts is set.
    bool isUsed() const;

    static bool IsSet(const QVariant& value);

signals:
    void figureChanged();
    void highlightChanged();
    void sentenceChanged();
    void liftEventChanged();

private slots:
    void onLookChanged();
    void onFormatChanged();

private:
    void setText(QVariant& field, const QVariant& value, void (NumberTextAttached::*changed)());

    QVariant m_figure;
    QVariant m_highlight;
    QVariant m_sentence;
    bool m_liftEvent = false;
};

} // namespace qv
