#pragma once

#include "app/services/ServicesFixture.h"
#include "common/IAutostart.h"
#include "services/EmergencyBypassService.h"
#include "services/GuardActions.h"
#include "services/IBlockScreenPictures.h"
#include "services/IDataRelocationService.h"
#include "services/IWindowService.h"
#include "services/SettingsLockService.h"
#include "services/SupportPromptService.h"
#include "storage/FocusContent.h"

#include <QImage>
#include <QList>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QUrl>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>

namespace qv::testing {

// The dialogs as the setup pages ask them: each question is written down; it is answered at once with
// `Answer`, or, while that is none, held until the test calls Reply.
class ScriptedWindows final : public IWindowService {
public:
    struct Question {
        QString Title;
        QString Body;
        QString ConfirmText;
        int Minutes = 0;
    };

    bool ShowPrompt(std::shared_ptr<IGuardPrompt>) override { return true; }
    void ConfirmLoosen(const QString&, const QString&, std::function<void(bool)> done) override { done(false); }
    void ConfirmBlock(int minutes, std::function<void(bool)> done) override
    {
        Ask(Question { QStringLiteral("block"), QString(), QString(), minutes }, std::move(done));
    }
    void Confirm(
        const QString& title, const QString& body, const QString& confirmText, std::function<void(bool)> done) override
    {
        Ask(Question { title, body, confirmText, 0 }, std::move(done));
    }
    void SupportPrompt(std::function<void(SupportPromptAnswer)>) override { }

    // Answers the question that is held.
    void Reply(bool yes)
    {
        auto done = std::move(m_pending);
        m_pending = nullptr;
        if (done) {
            done(yes);
        }
    }
    bool IsHolding() const { return static_cast<bool>(m_pending); }

    std::optional<bool> Answer = true;
    QList<Question> Asked;

private:
    void Ask(Question question, std::function<void(bool)> done)
    {
        Asked.append(std::move(question));
        if (Answer) {
            done(*Answer);
        } else {
            m_pending = std::move(done);
        }
    }

    std::function<void(bool)> m_pending;
};

class FakeAutostart final : public IAutostart {
public:
    bool IsEnabled() override { return Enabled; }
    void SetEnabled(bool enabled) override
    {
        if (Fail) {
            throw std::runtime_error("autostart entry is read-only");
        }
        ++Writes;
        if (!Refuse) {
            Enabled = enabled;
        }
    }
    bool Enabled = false;
    bool Fail = false;
    // Leaves things as they were without an error, as the platform's autostart does when it cannot write.
    bool Refuse = false;
    int Writes = 0;
};

// The data folder's moves as the settings page starts them; each move reports the texts given.
class FakeRelocation final : public IDataRelocationService {
public:
    bool IsPortable() const override { return Portable; }
    QString CurrentDataFolder() const override { return Folder; }
    void OpenDataFolder() override { ++Opened; }
    void MoveToAppFolder(const Report& report) override
    {
        Calls << QStringLiteral("app");
        for (const QString& text : Reports) {
            report(text);
        }
    }
    void MoveToDefault(const Report& report) override
    {
        Calls << QStringLiteral("default");
        for (const QString& text : Reports) {
            report(text);
        }
    }

    bool Portable = false;
    QString Folder = QStringLiteral("/home/someone/.local/share/Quintavel");
    QStringList Reports;
    QStringList Calls;
    int Opened = 0;
};

// Pictures made on the spot: the built-in set is 11 pictures of which 8 come back as small images; a
// folder has as many pictures as `FolderCounts` says (0 when not listed). While `Hold` is set every
// load waits until the test calls Release, so a test can act while loads are under way.
class FakePictures final : public IBlockScreenPictures {
public:
    QImage LoadRandom(const std::optional<QString>&) override
    {
        ++RandomLoads;
        return Image();
    }
    PicturePreview LoadBuiltInPreview() override
    {
        Wait();
        return Preview(11);
    }
    PicturePreview LoadFolderPreview(const QString& folder) override
    {
        Wait();
        QMutexLocker lock(&m_mutex);
        Folders << folder;
        return Preview(FolderCounts.value(folder.toLower(), 0));
    }

    void Release(int loads) { m_gate.release(loads); }

    // Set before any load starts; read on the pool's threads.
    bool Hold = false;
    QHash<QString, int> FolderCounts; // keyed by the folder path in lower case
    QStringList Folders;
    std::atomic<int> RandomLoads { 0 }; // block-screen pictures asked for

private:
    void Wait()
    {
        if (Hold) {
            m_gate.acquire();
        }
    }
    static QImage Image()
    {
        QImage image(36, 24, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        return image;
    }
    static PicturePreview Preview(int count)
    {
        PicturePreview preview { count, {} };
        for (int i = 0; i < std::min(count, 8); ++i) {
            preview.Thumbnails.append(Image());
        }
        return preview;
    }

    QMutex m_mutex; // guards Folders
    QSemaphore m_gate;
};

// The services the setup pages use, real where the program's own services do the work (settings,
// lock, bypass, pause, focus lists), fakes where they reach the desktop.
class SetupFixture : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        m_lock = std::make_unique<SettingsLockService>(
            Settings(), [](const QString&, const QString&) { return QtFuture::makeReadyFuture(true); }, Messages(),
            Clock(), Timer());
        m_bypass = std::make_unique<EmergencyBypassService>(Db(), Settings(), Clock());
        m_actions = std::make_unique<GuardActions>(Engine());
        m_support = std::make_unique<SupportPromptService>(Db(), Clock(), [this](const QUrl& url) {
            Opened << url;
            return true;
        });
        m_focus = std::make_unique<FocusContent>(Db());
    }

    void TearDown() override
    {
        m_focus.reset();
        m_support.reset();
        m_actions.reset();
        m_bypass.reset();
        m_lock.reset();
        ServicesFixture::TearDown();
    }

    // Lets the event loop run until the future is finished; its failure, if any, is rethrown.
    static void Settle(QFuture<void> future)
    {
        for (int round = 0; round < 1000 && !future.isFinished(); ++round) {
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(future.isFinished());
        future.waitForFinished();
    }

    // Lets the lock's pending change bind: 120 s and a little more, then the due timers run.
    void CommitLock()
    {
        Clock().advance(std::chrono::seconds(121));
        Timer().RunDue();
    }

    SettingsLockService& Lock() { return *m_lock; }
    EmergencyBypassService& Bypass() { return *m_bypass; }
    GuardActions& Actions() { return *m_actions; }
    SupportPromptService& Support() { return *m_support; }
    FocusContent& Focus() { return *m_focus; }

    ScriptedWindows Windows;
    FakeAutostart Autostart;
    FakeRelocation Relocation;
    QList<QUrl> Opened;

private:
    std::unique_ptr<SettingsLockService> m_lock;
    std::unique_ptr<EmergencyBypassService> m_bypass;
    std::unique_ptr<GuardActions> m_actions;
    std::unique_ptr<SupportPromptService> m_support;
    std::unique_ptr<FocusContent> m_focus;
};

} // namespace qv::testing
