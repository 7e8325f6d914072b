#include "RecipeViewModel.h"

#include "services/IWindowService.h"
#include "services/Messenger.h"
#include "services/NavigateMessage.h"
#include "viewmodels/AsyncRelayCommand.h"
#include "viewmodels/RelayCommand.h"

#include <QPointer>
#include <QPromise>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <utility>

namespace qv {

RecipeViewModel::RecipeViewModel(Messenger& messenger, QString pageKey, QObject* parent)
    : ViewModelBase(parent)
    , m_messenger(messenger)
    , m_pageKey(std::move(pageKey))
{
}

QFuture<void> RecipeViewModel::Completed()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

int RecipeViewModel::Whole(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    const double truncated = std::trunc(value);
    if (truncated >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (truncated <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(truncated);
}

void RecipeViewModel::SetStatus(const QString& status)
{
    // Compared ordinally: QString's == is.
    SetProperty(m_status, status, { "status", "hasStatus" });
}

void RecipeViewModel::SetIsDone(bool done)
{
    SetProperty(m_isDone, done, { "isDone", "showsCustomize", "showsDoneText" });
}

ICommand* RecipeViewModel::applyCommand()
{
    return MakeOnce(
        m_applyCommand, QStringLiteral("apply recipe failed"), [this] { return Apply(); }, this,
        [this] { return CanApply(); });
}

ICommand* RecipeViewModel::openCommand()
{
    return MakeOnce(
        m_openCommand, QStringLiteral("open recipe result failed"), [this](const QVariant&) { Open(); }, {}, this);
}

void RecipeViewModel::ApplyConditionChanged()
{
    if (m_applyCommand != nullptr) {
        m_applyCommand->NotifyCanExecuteChanged();
    }
}

QFuture<void> RecipeViewModel::Apply()
{
    SetStatus(QString());
    const auto settle = [this](QFuture<void> work) {
        try {
            work.waitForFinished();
        } catch (const std::exception& error) {
            SetStatus(SaveFailed(QStringLiteral("apply recipe failed"), error));
        }
        SetIsDone(IsApplied());
    };
    QFuture<void> work;
    try {
        work = ApplyAsync();
    } catch (const std::exception& error) {
        SetStatus(SaveFailed(QStringLiteral("apply recipe failed"), error));
        SetIsDone(IsApplied());
        return Completed();
    }
    if (work.isFinished()) {
        settle(work);
        return Completed();
    }
    return work.then(this, settle);
}

void RecipeViewModel::OpenResult()
{
    m_messenger.Send(NavigateMessage { m_pageKey });
}

QFuture<void> RecipeViewModel::ReplaceAfterConfirming(
    IWindowService& windows, bool exists, const QString& title, const QString& body, std::function<bool()> work)
{
    if (!exists) {
        if (!work()) {
            SetStatus(QLatin1String(kLockedStatus));
        }
        return Completed();
    }
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QPointer<RecipeViewModel> self(this);
    windows.Confirm(title, body, QStringLiteral("Replace"), [promise, self, work = std::move(work)](bool confirmed) {
        try {
            if (confirmed && self != nullptr && !work()) {
                self->SetStatus(QLatin1String(kLockedStatus));
            }
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return promise->future();
}

} // namespace qv
