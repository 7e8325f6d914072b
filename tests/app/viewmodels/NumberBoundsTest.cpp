#include "viewmodels/NumberBounds.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <optional>

namespace qv {
namespace {

const QString kUpTo = QStringLiteral("Locked \u00B7 up to ");
const QString kAtLeast = QStringLiteral("Locked \u00B7 at least ");

struct BoundsCase {
    const char* name;
    NumberBounds actual;
    NumberBounds expected;
};

class NumberBoundsTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(NumberBoundsTest, AtMostAndAtLeast)
{
    const BoundsCase cases[] = {
        { "no cap", NumberBounds::AtMost(1, 60), { 1, 60 } },
        { "cap below the maximum", NumberBounds::AtMost(1, 60, 45), { 1, 45, kUpTo + "45" } },
        { "cap above the maximum names the cap", NumberBounds::AtMost(1, 60, 90), { 1, 60, kUpTo + "90" } },
        { "cap below the minimum", NumberBounds::AtMost(1, 60, 0), { 1, 1, kUpTo + "0" } },
        { "no floor", NumberBounds::AtLeast(1, 30), { 1, 30 } },
        { "floor above the maximum", NumberBounds::AtLeast(1, 30, 40), { 40, 40, kAtLeast + "40" } },
        { "floor inside", NumberBounds::AtLeast(1, 30, 10), { 10, 30, kAtLeast + "10" } },
        { "floor below the minimum", NumberBounds::AtLeast(5, 30, 2), { 5, 30, kAtLeast + "2" } },
    };
    for (const BoundsCase& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name << ": " << c.actual.minimum() << ".." << c.actual.maximum() << " "
                                        << c.actual.note().toStdString();
    }
}

TEST_F(NumberBoundsTest, IsCappedExactlyWhenThereIsANote)
{
    EXPECT_FALSE(NumberBounds::AtMost(1, 60).isCapped());
    EXPECT_TRUE(NumberBounds::AtMost(1, 60, 90).isCapped());
    EXPECT_TRUE(NumberBounds::AtLeast(1, 60, 0).isCapped());
}

TEST_F(NumberBoundsTest, EqualityComparesAllThreeMembers)
{
    EXPECT_EQ(NumberBounds(1, 2, QStringLiteral("a")), NumberBounds(1, 2, QStringLiteral("a")));
    EXPECT_NE(NumberBounds(1, 2, QStringLiteral("a")), NumberBounds(1, 2, QStringLiteral("b")));
    EXPECT_NE(NumberBounds(1, 2), NumberBounds(1, 3));
    EXPECT_NE(NumberBounds(0, 2), NumberBounds(1, 2));
}

TEST_F(NumberBoundsTest, TotalClampsHoursAndMinutesToTheBounds)
{
    const NumberBounds bounds(1, 1440);
    EXPECT_EQ(bounds.Total(1, 30), 90);
    EXPECT_EQ(bounds.Total(0, -5), 1);
    EXPECT_EQ(bounds.Total(30, 0), 1440);
    EXPECT_EQ(bounds.Total(0, 1), 1);
    EXPECT_EQ(bounds.Total(24, 0), 1440);
}

TEST_F(NumberBoundsTest, FormatWritesAtMostTwoDecimalsWithoutTrailingZeros)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        { 1.5, "1.5" },
        { 2.00, "2" },
        { 0.25, "0.25" },
        { 45, "45" },
        { 1234567, "1234567" },
        { 0.125, "0.13" },
        { -0.001, "0" },
        { 10.10, "10.1" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberBounds::Format(c.value), QString::fromUtf8(c.text)) << c.value;
    }
}

TEST_F(NumberBoundsTest, FormatUsesTheCurrentLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(NumberBounds::Format(1.5), QStringLiteral("1,5"));
    EXPECT_EQ(NumberBounds::Format(1234.25), QStringLiteral("1234,25"));
    EXPECT_EQ(NumberBounds::AtMost(1, 60, 2.5).note(), kUpTo + "2,5");
}

} // namespace
} // namespace qv
