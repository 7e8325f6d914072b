#pragma once

#include "app/services/ServicesFixture.h"
#include "services/GuardGroupService.h"
#include "services/IWindowService.h"
#include "services/RecipeService.h"
#include "services/SettingsLockService.h"
#include "viewmodels/recipes/RecipesPageViewModel.h"

#include <QFuture>
#include <QPromise>
#include <functional>
#include <memory>
#include <vector>

namespace qv::testing {

// Lets the event loop run (continuations with a context are queued) until the condition holds; answers
// whether it did.
inline bool PollEvents(const std::function<bool()>& condition)
{
    for (int round = 0; round < 1000; ++round) {
        if (condition()) {
            return true;
        }
        QCoreApplication::processEvents();
    }
    return condition();
}

// The dialogs of the recipes: each question is kept with its texts, and answered by the test.
class AskingWindows final : public IWindowService {
public:
    struct Question {
        QString Title;
        QString Body;
        QString ConfirmText;
        std::function<void(bool)> Done;
    };

    bool ShowPrompt(std::shared_ptr<IGuardPrompt>) override { return false; }
    void ConfirmLoosen(const QString&, const QString&, std::function<void(bool)> done) override { done(false); }
    void ConfirmBlock(int minutes, std::function<void(bool)> done) override
    {
        BlockAsked.push_back(minutes);
        done(BlockAnswer);
    }
    void Confirm(
        const QString& title, const QString& body, const QString& confirmText, std::function<void(bool)> done) override
    {
        Asked.push_back({ title, body, confirmText, std::move(done) });
    }
    void SupportPrompt(std::function<void(SupportPromptAnswer)>) override { }

    // Answers the oldest open question.
    void Answer(bool yes)
    {
        ASSERT_FALSE(Asked.empty());
        std::function<void(bool)> done = std::move(Asked.front().Done);
        Answered.push_back(Asked.front());
        Asked.erase(Asked.begin());
        done(yes);
    }

    std::vector<Question> Asked; // open questions, oldest first
    std::vector<Question> Answered; // in the order answered
    std::vector<int> BlockAsked;
    bool BlockAnswer = false;
};

// The real recipe service over the running engines and a fresh database (which holds the starter
// rules, "Social media" among them, switched off), the dialogs above and a manual block that only
// reports whether it shows.
class RecipesFixture : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        m_groups = std::make_unique<GuardGroupService>(Guards(), Engine(), Messages());
        m_lock = std::make_unique<SettingsLockService>(
            Settings(), [](const QString&, const QString&) { return QtFuture::makeReadyFuture(false); }, Messages(),
            Clock(), Timer());
        m_context = std::make_unique<QObject>();
        m_recipes = std::make_unique<RecipeService>(
            Settings(), *m_groups, *m_lock, [this] { ++Activations; }, [this] { return BlockShowing; },
            [this](int minutes) {
                auto answer = std::make_shared<QPromise<bool>>();
                answer->start();
                Windows.ConfirmBlock(minutes, [answer](bool yes) {
                    answer->addResult(yes);
                    answer->finish();
                });
                return answer->future();
            },
            Messages(), m_context.get());
    }

    void TearDown() override
    {
        m_page.reset();
        m_recipes.reset();
        m_context.reset();
        m_lock.reset();
        m_groups.reset();
        ServicesFixture::TearDown();
    }

    RecipesPageViewModel& Page()
    {
        if (!m_page) {
            m_page = std::make_unique<RecipesPageViewModel>(*m_recipes, Windows, Messages());
        }
        return *m_page;
    }

    RecipeService& Recipes() { return *m_recipes; }
    GuardGroupService& Groups() { return *m_groups; }
    SettingsLockService& Lock() { return *m_lock; }

    std::optional<GuardGroup> Rule(const QString& name)
    {
        const std::optional<qint64> id = m_recipes->RuleId(name);
        return id ? m_groups->GetById(*id) : std::nullopt;
    }

    AskingWindows Windows;
    int Activations = 0;
    bool BlockShowing = false;

private:
    std::unique_ptr<GuardGroupService> m_groups;
    std::unique_ptr<SettingsLockService> m_lock;
    std::unique_ptr<QObject> m_context;
    std::unique_ptr<RecipeService> m_recipes;
    std::unique_ptr<RecipesPageViewModel> m_page;
};

} // namespace qv::testing
