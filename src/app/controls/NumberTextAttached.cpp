#include "NumberTextAttached.h"

#include "NumberText.h"

#include <QMetaMethod>
#include <QQuickItem>

namespace qv {

NumberTextAttached::NumberTextAttached(QObject* textBlock)
    : QObject(textBlock)
{
    if (textBlock == nullptr) {
        return;
    }
    // A change of the Text's colour, size or weight restyles the runs (a theme switch, a style).
    const QMetaObject* meta = textBlock->metaObject();
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("onLookChanged()"));
    for (const char* signal : { "colorChanged()", "fontChanged(QFont)" }) {
        const int index = meta->indexOfSignal(signal);
        if (index >= 0) {
            connect(textBlock, meta->method(index), this, slot);
        }
    }
    // A text type that declares its own format (the styled text is plain) may have that value applied
    // after a text here was already rendered; the rendered runs are markup and must stay rich.
    const int format = meta->indexOfProperty("textFormat");
    if (format >= 0 && meta->property(format).hasNotifySignal()) {
        const QMetaMethod formatSlot = metaObject()->method(metaObject()->indexOfSlot("onFormatChanged()"));
        connect(textBlock, meta->property(format).notifySignal(), this, formatSlot);
    }
}

bool NumberTextAttached::IsSet(const QVariant& value)
{
    return value.isValid() && value.metaType() != QMetaType::fromType<std::nullptr_t>();
}

bool NumberTextAttached::isUsed() const
{
    return IsSet(m_figure) || IsSet(m_highlight) || IsSet(m_sentence);
}

void NumberTextAttached::setText(QVariant& field, const QVariant& value, void (NumberTextAttached::*changed)())
{
    if (field == value && IsSet(field) == IsSet(value)) {
        return;
    }
    field = value;
    emit(this->*changed)();
    NumberText::Render(qobject_cast<QQuickItem*>(parent()));
}

void NumberTextAttached::setFigure(const QVariant& value)
{
    setText(m_figure, value, &NumberTextAttached::figureChanged);
}

void NumberTextAttached::setHighlight(const QVariant& value)
{
    setText(m_highlight, value, &NumberTextAttached::highlightChanged);
}

void NumberTextAttached::setSentence(const QVariant& value)
{
    setText(m_sentence, value, &NumberTextAttached::sentenceChanged);
}

void NumberTextAttached::setLiftEvent(bool value)
{
    // Views set this before the text arrives; it does not render by itself.
    if (m_liftEvent == value) {
        return;
    }
    m_liftEvent = value;
    emit liftEventChanged();
}

void NumberTextAttached::onFormatChanged()
{
    QObject* textBlock = parent();
    if (textBlock != nullptr && isUsed()
        && textBlock->property("textFormat").toInt() != static_cast<int>(Qt::RichText)) {
        textBlock->setProperty("textFormat", static_cast<int>(Qt::RichText));
    }
}

void NumberTextAttached::onLookChanged()
{
    NumberText::RenderIfUsed(qobject_cast<QQuickItem*>(parent()));
}

} // namespace qv
