#include "ServicesFixture.h"
#include "services/SettingsLockService.h"
#include "viewmodels/ICommand.h"
#include "viewmodels/LockBannerViewModel.h"
#include "windows/QmlModule.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace qv {
namespace {

// Banners over the real settings and lock services; unlocking answers as the test says.
class LockBannerTest : public testing::ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        m_lock = std::make_unique<SettingsLockService>(
            Settings(),
            [this](const QString& title, const QString&) {
                Asked << title;
                return QtFuture::makeReadyFuture(Unlock);
            },
            Messages(), Clock(), Timer());
    }
    void TearDown() override
    {
        m_lock.reset();
        ServicesFixture::TearDown();
    }

    void Lock()
    {
        SetLocked(true);
        m_lock->Reset();
    }

    bool Unlock = false;
    QStringList Asked;
    std::unique_ptr<SettingsLockService> m_lock;
};

TEST_F(LockBannerTest, EveryBannerFollowsTheLock)
{
    LockBannerViewModel first(*m_lock, Settings(), Messages());
    LockBannerViewModel second(*m_lock, Settings(), Messages());
    EXPECT_FALSE(first.isActive());
    Lock();
    EXPECT_TRUE(first.isActive());
    EXPECT_TRUE(second.isActive());

    // A cancelled unlock changes nothing; a confirmed one hides every banner.
    first.unlockCommand()->execute();
    QCoreApplication::processEvents();
    EXPECT_EQ(Asked, QStringList { QStringLiteral("Unlock settings?") });
    EXPECT_TRUE(second.isActive());
    Unlock = true;
    first.unlockCommand()->execute();
    for (int round = 0; round < 100 && second.isActive(); ++round) {
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(first.isActive());
    EXPECT_FALSE(second.isActive());
}

TEST_F(LockBannerTest, TheBannerTakesNoRoomWhileUnlocked)
{
    QStringList warnings;
    static QStringList* sink = nullptr;
    sink = &warnings;
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
              if (type != QtDebugMsg && type != QtInfoMsg && sink != nullptr) {
                  sink->append(m);
              }
          });
    {
        QQmlEngine engine;
        QmlModule::Prepare(engine);
        LockBannerViewModel banner(*m_lock, Settings(), Messages());
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import QtQuick.Layouts
            import Quintavel
            Item {
                id: page
                required property LockBannerViewModel model
                width: 700
                height: column.implicitHeight
                ColumnLayout {
                    id: column
                    width: parent.width
                    spacing: 0
                    LockBannerView { objectName: "Banner"; viewModel: page.model; Layout.fillWidth: true }
                    Rectangle { implicitHeight: 40; Layout.fillWidth: true }
                }
            })",
            QUrl(QStringLiteral("qrc:/test/BannerPage.qml")));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        std::unique_ptr<QObject> page(
            component.createWithInitialProperties({ { QStringLiteral("model"), QVariant::fromValue(&banner) } }));
        ASSERT_NE(page, nullptr) << component.errorString().toStdString();
        auto* item = qobject_cast<QQuickItem*>(page.get());
        QQuickWindow window;
        item->setParentItem(window.contentItem());
        window.resize(700, 400);
        window.show();
        const auto settled = [&] {
            for (int round = 0; round < 20; ++round) {
                QCoreApplication::processEvents();
            }
        };
        settled();
        auto* bannerItem = item->findChild<QQuickItem*>(QStringLiteral("Banner"));
        EXPECT_FALSE(bannerItem->isVisible());
        EXPECT_DOUBLE_EQ(item->height(), 40.0) << "no room kept for the hidden banner";
        Lock();
        settled();
        EXPECT_TRUE(bannerItem->isVisible());
        EXPECT_GT(bannerItem->implicitHeight(), 40.0);
        item->setParentItem(nullptr);
    }
    qInstallMessageHandler(previous);
    sink = nullptr;
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace qv
