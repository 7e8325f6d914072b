#include "SavedIndicator.h"

#include "SavedIndicatorHook.h"
#include "services/QtOneShotTimer.h"

#include <QPointer>
#include <QQuickItem>

namespace qv {

namespace {

IOneShotTimer* g_timer = nullptr;

IOneShotTimer& Timer()
{
    return g_timer != nullptr ? *g_timer : QtOneShotTimer::Instance();
}

} // namespace

SavedIndicator::SavedIndicator(QObject* parent)
    : QObject(parent)
{
}

void SavedIndicator::wire(QQuickItem* view, QQuickItem* indicator)
{
    Wire(view, indicator);
}

void SavedIndicator::flash(QQuickItem* indicator)
{
    Flash(indicator);
}

void SavedIndicator::Wire(QObject* view, QObject* indicator)
{
    if (view == nullptr || indicator == nullptr) {
        return;
    }
    new SavedIndicatorHook(view, indicator);
}

void SavedIndicator::Flash(QObject* indicator)
{
    if (indicator == nullptr) {
        return;
    }
    indicator->setProperty("opacity", 1.0);
    QPointer<QObject> target(indicator);
    Timer().Start(kLit, indicator, [target] {
        if (target != nullptr) {
            target->setProperty("opacity", 0.0);
        }
    });
}

void SavedIndicator::UseTimer(IOneShotTimer* timer)
{
    g_timer = timer;
}

} // namespace qv
