#include "viewmodels/ConfessionText.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>

namespace qv {
namespace {

struct MatchCase {
    const char* name;
    QString typed;
    QString sentence;
    bool matches;
};

const QString kSentence = QStringLiteral("I am choosing to spend my time differently today.");

class ConfessionTextMatch : public ::testing::TestWithParam<MatchCase> { };

TEST_P(ConfessionTextMatch, ComparesWordsIgnoringCasePunctuationAndSpacing)
{
    const MatchCase& c = GetParam();
    EXPECT_EQ(ConfessionText::Matches(c.typed, c.sentence), c.matches) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfessionTextMatch,
    ::testing::Values(MatchCase { "exact", kSentence, kSentence, true },
        MatchCase { "capitals, commas, no stop", QStringLiteral("I AM CHOOSING, TO SPEND MY TIME, DIFFERENTLY TODAY"),
            kSentence, true },
        MatchCase { "doubled spaces and a tab", QStringLiteral("  i am  choosing to\tspend my time differently today "),
            kSentence, true },
        MatchCase {
            "a missing word", QStringLiteral("I am choosing to spend time differently today."), kSentence, false },
        MatchCase { "an extra word", QStringLiteral("I am choosing to spend my time very differently today."),
            kSentence, false },
        MatchCase {
            "a changed letter", QStringLiteral("I am choosing to spend my tine differently today."), kSentence, false },
        MatchCase { "a contraction for two words", QStringLiteral("I'm choosing to spend my time differently today."),
            kSentence, false },
        MatchCase {
            "an apostrophe splits a word", QStringLiteral("don t give up"), QStringLiteral("Don't give up."), true },
        MatchCase { "words in another order", QStringLiteral("I am choosing to spend my time today differently."),
            kSentence, false },
        MatchCase { "digits are words", QStringLiteral("wait 10 minutes"), QStringLiteral("Wait 10 minutes!"), true },
        MatchCase { "digits must match", QStringLiteral("wait 1 minutes"), QStringLiteral("Wait 10 minutes!"), false },
        MatchCase {
            "letters beyond ASCII", QStringLiteral("ÜBER DEN BÄCHEN"), QStringLiteral("über den Bächen"), true },
        MatchCase { "empty typing", QString(), kSentence, false },
        MatchCase { "blank typing against a blank sentence", QStringLiteral(" \t "), QStringLiteral(" "), false },
        MatchCase { "empty typing against an empty sentence", QString(), QString(), false }),
    [](const ::testing::TestParamInfo<MatchCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

TEST(ConfessionText, NormalizeJoinsTheWordsWithSingleBlanks)
{
    EXPECT_EQ(ConfessionText::Normalize(QStringLiteral("  Hello,\tWORLD -- it's\n5 o'clock. ")),
        QStringLiteral("hello world it s 5 o clock"));
    EXPECT_EQ(ConfessionText::Normalize(QStringLiteral("?!")), QString());
}

} // namespace
} // namespace qv
