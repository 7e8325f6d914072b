#include "storage/JsonWriter.h"

#include "JsonTestSupport.h"

namespace qv {
namespace {

using testing::u8;

QString written(const QString& text)
{
    QString out;
    JsonWriter::appendString(out, text);
    return out;
}

TEST(JsonWriter, PrintableAsciiStaysExceptTheEscapedEight)
{
    QString all;
    for (char16_t c = 0x20; c <= 0x7E; ++c) {
        all.append(QChar(c));
    }
    EXPECT_EQ(written(all),
        u8(R"(" !\u0022#$%\u0026\u0027()*\u002B,-./0123456789:;\u003C=\u003E?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_)"
           R"(\u0060abcdefghijklmnopqrstuvwxyz{|}~")"));
}

TEST(JsonWriter, ControlCharactersAndNonAscii)
{
    const QString text = QStringLiteral("\b\t\n\f\r") + QChar(0x01) + QChar(0x1F) + QChar(0x7F) + QChar(0x00)
        + u8("é€ß") + QChar(0xFEFF);
    EXPECT_EQ(written(text), u8(R"("\b\t\n\f\r\u0001\u001F\u007F\u0000\u00E9\u20AC\u00DF\uFEFF")"));
}

TEST(JsonWriter, CharactersBeyondSixteenBitsAsSurrogateHalves)
{
    EXPECT_EQ(written(u8("a😀b")), u8(R"("a\uD83D\uDE00b")"));
}

TEST(JsonWriter, LoneSurrogatesBecomeTheReplacementCharacter)
{
    const QString text = QStringLiteral("x") + QChar(0xD83D) + QStringLiteral("y") + QChar(0xDE00);
    EXPECT_EQ(written(text), u8(R"("x\uFFFDy\uFFFD")"));
}

TEST(JsonWriter, CompactObjectsAndArrays)
{
    JsonWriter writer;
    writer.beginObject();
    writer.name(u"a");
    writer.writeInt(-5);
    writer.name(u"b");
    writer.beginArray();
    writer.writeBool(true);
    writer.writeNull();
    writer.beginObject();
    writer.endObject();
    writer.beginArray();
    writer.endArray();
    writer.writeString(u"s");
    writer.endArray();
    writer.name(u"c+");
    writer.writeBool(false);
    writer.endObject();
    EXPECT_EQ(writer.text(), u8(R"({"a":-5,"b":[true,null,{},[],"s"],"c\u002B":false})"));
}

} // namespace
} // namespace qv
