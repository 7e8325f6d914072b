#include "behaviours/SavedIndicator.h"

#include "QmlFixture.h"
#include "services/IOneShotTimer.h"
#include "viewmodels/ViewModelBase.h"

#include <QPointer>
#include <algorithm>
#include <vector>

namespace qv {
namespace {

using namespace std::chrono_literals;

// Timers that fire only when the test moves the time on.
class ManualTimer final : public IOneShotTimer {
public:
    void Start(std::chrono::milliseconds delay, QObject* context, std::function<void()> action) override
    {
        m_entries.push_back({ m_now + delay, context, std::move(action) });
    }

    void advanceTo(std::chrono::milliseconds time)
    {
        std::stable_sort(
            m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) { return a.due < b.due; });
        while (!m_entries.empty() && m_entries.front().due <= time) {
            Entry entry = std::move(m_entries.front());
            m_entries.erase(m_entries.begin());
            m_now = entry.due;
            if (entry.context != nullptr) {
                entry.action();
            }
        }
        m_now = time;
    }

private:
    struct Entry {
        std::chrono::milliseconds due;
        QPointer<QObject> context;
        std::function<void()> action;
    };
    std::chrono::milliseconds m_now { 0 };
    std::vector<Entry> m_entries;
};

class SavedIndicatorTest : public test::QmlFixture {
protected:
    void SetUp() override
    {
        SavedIndicator::UseTimer(&timer);
        page = make("Item { property QtObject viewModel; Text { objectName: 'SavedTick'; opacity: 0 } }");
        ASSERT_TRUE(page);
        tick = find(page.get(), "SavedTick");
        setViewModel(&first);
    }
    void TearDown() override { SavedIndicator::UseTimer(nullptr); }

    void setViewModel(QObject* model) { page->setProperty("viewModel", QVariant::fromValue(model)); }
    double opacity() const { return tick->opacity(); }

    ManualTimer timer;
    ViewModelBase first;
    ViewModelBase second;
    std::unique_ptr<QQuickItem> page;
    QQuickItem* tick = nullptr;
};

TEST_F(SavedIndicatorTest, ASaveLightsTheNoticeFor900Ms)
{
    SavedIndicator::Wire(page.get(), tick);
    first.RaiseSaved();
    EXPECT_EQ(opacity(), 1);
    timer.advanceTo(899ms);
    EXPECT_EQ(opacity(), 1);
    timer.advanceTo(900ms);
    EXPECT_EQ(opacity(), 0);
}

TEST_F(SavedIndicatorTest, TwoSaves600MsApartGoOut900MsAfterTheFirst)
{
    SavedIndicator::Wire(page.get(), tick);
    first.RaiseSaved();
    timer.advanceTo(600ms);
    first.RaiseSaved();
    EXPECT_EQ(opacity(), 1);
    timer.advanceTo(900ms);
    EXPECT_EQ(opacity(), 0);
    timer.advanceTo(1500ms);
    EXPECT_EQ(opacity(), 0);
}

TEST_F(SavedIndicatorTest, FollowsTheViewModelOfThePage)
{
    SavedIndicator::Wire(page.get(), tick);
    setViewModel(&second);
    first.RaiseSaved();
    EXPECT_EQ(opacity(), 0);
    second.RaiseSaved();
    EXPECT_EQ(opacity(), 1);

    timer.advanceTo(900ms);
    QObject notAViewModel;
    setViewModel(&notAViewModel);
    second.RaiseSaved();
    EXPECT_EQ(opacity(), 0);
}

} // namespace
} // namespace qv
