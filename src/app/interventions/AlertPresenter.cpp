#include "AlertPresenter.h"

#include "common/Log.h"
#include "services/IToastService.h"
#include "services/IWindowService.h"

namespace qv {

AlertPresenter::AlertPresenter(IWindowService& windows, IToastService& toasts, GuardPromptFactory makePrompt,
    Event<const ActivitySample&>& sampleHandled, const IClock& clock)
    : m_windows(windows)
    , m_toasts(toasts)
    , m_makePrompt(std::move(makePrompt))
    , m_arbiter(clock, *this)
{
    m_sampleHandled = sampleHandled.subscribeScoped([this](const ActivitySample&) { Flush(); });
}

AlertPresenter::~AlertPresenter()
{
    Dispose();
}

void AlertPresenter::Dispose()
{
    m_sampleHandled.reset();
}

int AlertPresenter::Raise(std::shared_ptr<const AlertRequest> request)
{
    const std::shared_ptr<const AlertRequest> kept = request;
    const int code = m_arbiter.Raise(std::move(request));
    if (code == AlertArbiter::Refused) {
        kept->NotShown(0);
    }
    return code;
}

void AlertPresenter::Flush()
{
    m_arbiter.Flush();
}

void AlertPresenter::Withdraw()
{
    m_arbiter.Withdraw();
}

void AlertPresenter::StepAway()
{
    m_arbiter.StepAway();
}

bool AlertPresenter::ShowNotice(const MergedAlert& alert)
{
    m_toasts.Show(alert.TopLine(), alert.DetailLine(), alert.BodyLine(), kNoticeDuration);
    return true;
}

bool AlertPresenter::ShowPage(const MergedAlert& alert)
{
    try {
        return OpenPage(alert);
    } catch (...) {
        Log::Error(QStringLiteral("alert page failed to open"), std::current_exception());
        throw;
    }
}

bool AlertPresenter::OpenPage(const MergedAlert& alert)
{
    m_toasts.CloseCurrent();
    if (const std::shared_ptr<IGuardPrompt> previous = std::exchange(m_currentPage, nullptr)) {
        previous->RequestClose();
    }
    const std::int64_t promptId = m_nextPromptId--;
    const GuardPromptSetup setup { .GroupId = promptId,
        .TargetWindowId = alert.WindowId(),
        .Reason = alert.TopLine(),
        .Snooze = alert.Snooze(),
        .StaySec = alert.StaySec(),
        .SentenceRequired = alert.SentenceRequired(),
        .ClosesItself = alert.Rank() == AlertRank::FullScreenWarning,
        .ReasonDetail = alert.DetailLine(),
        .ShakeAllowed = alert.ShakeAllowed() };
    const std::weak_ptr<AlertPresenter*> self = m_self;
    std::shared_ptr<IGuardPrompt> prompt = m_makePrompt(setup, [self](PromptAnswer answer) {
        if (const auto presenter = self.lock()) {
            (*presenter)->m_arbiter.Answer(answer);
        }
    });
    const IGuardPrompt* raw = prompt.get();
    try {
        // The subscription lives as long as the prompt's event; it holds the prompt only by address.
        prompt->CloseRequested.subscribe([self, raw] {
            const auto presenter = self.lock();
            if (presenter && (*presenter)->Unlatch(raw)) {
                (*presenter)->m_arbiter.Withdraw();
            }
        });
        m_currentPage = prompt;
        if (m_windows.ShowPrompt(std::move(prompt))) {
            return true;
        }
    } catch (...) {
        Unlatch(raw);
        throw;
    }
    Unlatch(raw);
    return false;
}

void AlertPresenter::Clear()
{
    if (const std::shared_ptr<IGuardPrompt> page = std::exchange(m_currentPage, nullptr)) {
        page->RequestClose();
    }
}

bool AlertPresenter::Unlatch(const IGuardPrompt* prompt)
{
    if (prompt == nullptr || m_currentPage.get() != prompt) {
        return false;
    }
    m_currentPage.reset();
    return true;
}

} // namespace qv
