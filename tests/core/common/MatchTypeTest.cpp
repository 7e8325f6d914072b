#include "common/MatchType.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct ParseCase {
    const char* text;
    std::optional<MatchType> expected;
};

TEST(MatchType, ParsesNamesInAnyCaseAndNumbers)
{
    const ParseCase cases[] = {
        { "AppExact", MatchType::AppExact },
        { "website", MatchType::Website },
        { "TITLEREGEX", MatchType::TitleRegex },
        { "2", MatchType::TitleContains },
        { "4", MatchType::Website },
        { "5", std::nullopt },
        { "-1", std::nullopt },
        { "", std::nullopt },
        { "Regex", std::nullopt },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseMatchType(QString::fromLatin1(c.text)), c.expected) << c.text;
    }
}

TEST(MatchType, NamesRoundTrip)
{
    for (int i = 0; i <= 4; ++i) {
        const auto type = static_cast<MatchType>(i);
        EXPECT_EQ(parseMatchType(matchTypeName(type)), type);
    }
}

} // namespace
} // namespace qv
