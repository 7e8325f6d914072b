#include "matching/CompiledRegex.h"

#include "core/common/QtPrinters.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Syntax = CompiledRegex::Syntax;
using Outcome = CompiledRegex::Outcome;

QStringList texts(const QList<QStringView>& views)
{
    QStringList result;
    for (const QStringView view : views) {
        result.append(view.toString());
    }
    return result;
}

TEST(CompiledRegexTest, InvalidPatternsGiveNull)
{
    EXPECT_EQ(CompiledRegex::Compile(u"(", Syntax::BuiltIn, false), nullptr);
    EXPECT_EQ(CompiledRegex::Compile(u"(", Syntax::User, true), nullptr);
    EXPECT_NE(CompiledRegex::Compile(u"", Syntax::User, true), nullptr);
    // The user syntax takes \uHHHH; the built-in one does not.
    EXPECT_NE(CompiledRegex::Compile(u"\\u00e9", Syntax::User, true), nullptr);
    EXPECT_EQ(CompiledRegex::Compile(u"\\u00e9", Syntax::BuiltIn, true), nullptr);
}

TEST(CompiledRegexTest, FindsGroupsSplitsAndRemoves)
{
    const auto regex = CompiledRegex::Compile(u"(?<key>[a-z]+)=(\\d+)?", Syntax::BuiltIn, true);
    ASSERT_NE(regex, nullptr);
    EXPECT_EQ(regex->GroupNumber(u"key"), 1);
    EXPECT_EQ(regex->GroupNumber(u"nope"), -1);

    const QString subject = QStringLiteral("x AB=12 cd=");
    const auto whole = regex->Find(subject);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->start, 2);
    EXPECT_EQ(whole->length, 5);
    const auto next = regex->Find(subject, whole->end());
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->start, 8);
    EXPECT_FALSE(regex->Find(subject, subject.size() + 1).has_value());

    const auto key = regex->FindGroup(subject, 1);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(subject.sliced(key->start, key->length), u"AB");
    EXPECT_FALSE(regex->FindGroup(u"cd=", 2).has_value()); // took no part
    EXPECT_FALSE(regex->FindGroup(u"nothing", 1).has_value());

    EXPECT_EQ(texts(regex->Split(subject)), (QStringList { QStringLiteral("x "), QStringLiteral(" "), QString() }));
    EXPECT_EQ(regex->RemoveAll(subject), u"x  ");
    EXPECT_EQ(regex->RemoveAll(u"none"), u"none");
}

TEST(CompiledRegexTest, EmptyMatchesMoveOn)
{
    const auto regex = CompiledRegex::Compile(u"x*", Syntax::BuiltIn, false);
    ASSERT_NE(regex, nullptr);
    EXPECT_EQ(regex->RemoveAll(u"axxb"), u"ab");
    EXPECT_EQ(
        texts(regex->Split(u"ab")), (QStringList { QString(), QStringLiteral("a"), QStringLiteral("b"), QString() }));
}

TEST(CompiledRegexTest, BoundedSearchReportsAborted)
{
    const auto regex = CompiledRegex::Compile(u"^(?:(a+)+$|a+!)", Syntax::User, true);
    ASSERT_NE(regex, nullptr);
    const QString title = QString(10'000, u'a') + u'!';
    EXPECT_EQ(regex->SearchWithin(title, std::chrono::milliseconds(50)), Outcome::Aborted);
    EXPECT_EQ(regex->SearchWithin(u"AAA!", std::chrono::milliseconds(50)), Outcome::Match);
    EXPECT_EQ(regex->SearchWithin(u"b", std::chrono::milliseconds(50)), Outcome::NoMatch);
}

} // namespace
} // namespace qv
