#include "linux/ModuleLibrary.h"

#include "linux/IWaveOutput.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace qv;

namespace {

TEST(ModuleLibraryTest, ResolvesTheEntryOfAModule)
{
    const QFunctionPointer entry = ModuleLibrary::Resolve(QStringLiteral(QV_SOUND_MODULE), kWaveOutputEntry);
    ASSERT_NE(entry, nullptr);
    std::unique_ptr<IWaveOutput> output(reinterpret_cast<WaveOutputEntry>(entry)());
    ASSERT_NE(output, nullptr);
    output->Stop(); // nothing playing: no error
}

TEST(ModuleLibraryTest, RefusesWhatIsNoModuleOrLacksTheEntry)
{
    QTemporaryDir folder;
    const QString notALibrary = folder.filePath(QStringLiteral("libquintavel_ui.so"));
    QFile file(notALibrary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library");
    file.close();
    for (const QString& path : { folder.filePath(QStringLiteral("libmissing.so")), notALibrary }) {
        EXPECT_THROW(ModuleLibrary::Resolve(path, kWaveOutputEntry), std::runtime_error) << path.toStdString();
    }
    EXPECT_THROW(ModuleLibrary::Resolve(QStringLiteral(QV_SOUND_MODULE), "qv_no_such_entry"), std::runtime_error);
}

TEST(ModuleLibraryTest, FindsOnlyEntriesThatAreAlreadyInTheProcess)
{
    EXPECT_EQ(ModuleLibrary::Linked("qv_no_such_entry"), nullptr);
    EXPECT_NE(ModuleLibrary::Linked("malloc"), nullptr);
}

} // namespace
