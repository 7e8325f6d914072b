#include "IconGeometry.h"

#include <QHash>
#include <QPainter>
#include <QRectF>
#include <QTransform>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace qv {

namespace {

constexpr std::array<IconGeometry::Icon, 28> IconTable { {
    { "IconClock", "M10,2 A8,8 0 1 0 10,18 A8,8 0 1 0 10,2 Z M10,6 V10 L13,12" },
    { "IconCup",
        "M4,8 H14 V13 A4,4 0 0 1 10,17 H8 A4,4 0 0 1 4,13 Z M14,9.5 H15.5 A2,2 0 0 1 15.5,13.5 H14 M7,3 V5.5 "
        "M9.5,2.5 V5 M12,3 V5.5" },
    { "IconShield", "M10,2 L17,5 V10 C17,14.5 14,17.5 10,18.5 C6,17.5 3,14.5 3,10 V5 Z" },
    { "IconMessage", "M3,4 H17 V14 H8 L5,17 V14 H3 Z M7,9 H7.2 M10,9 H10.2 M13,9 H13.2" },
    { "IconKeyboard",
        "M2,6 H18 V15 H2 Z M5,9 H5.2 M8,9 H8.2 M11,9 H11.2 M14,9 H14.2 M5,12 H5.2 M14,12 H14.2 M8,12 H11.2" },
    { "IconBell", "M6,14 V9 A4,4 0 0 1 14,9 V14 L15.5,16 H4.5 Z M8.5,18 A1.5,1.5 0 0 0 11.5,18" },
    { "IconBan", "M10,2 A8,8 0 1 0 10,18 A8,8 0 1 0 10,2 Z M4.5,4.5 L15.5,15.5" },
    { "IconList", "M3,5 H4 M7,5 H17 M3,10 H4 M7,10 H17 M3,15 H4 M7,15 H17" },
    { "IconPower", "M10,3 V10 M5.5,6 A6.5,6.5 0 1 0 14.5,6" },
    { "IconPencil", "M4,16 L5,12 L13,4 L16,7 L8,15 Z M11,6 L14,9" },
    { "IconDoor", "M11,3 H4 V17 H11 M14,7 L17,10 L14,13 M8,10 H17" },
    { "IconFolder", "M2,5 H8 L10,7 H18 V16 H2 Z" },
    { "IconScreen", "M2,4 H18 V14 H2 Z M7,17 H13 M10,14 V17" },
    { "IconHourglass",
        "M5,2.5 H15 M5,17.5 H15 M6,2.5 C6,7 10,8 10,10 C10,12 6,13 6,17.5 M14,2.5 C14,7 10,8 10,10 C10,12 14,13 "
        "14,17.5" },
    { "IconPlus", "M10,4 V16 M4,10 H16" },
    { "IconChevronRight", "M7.5,5 L12.5,10 L7.5,15" },
    { "IconChevronLeft", "M12.5,5 L7.5,10 L12.5,15" },
    { "IconChevronUp", "M5,12.5 L10,7.5 L15,12.5" },
    { "IconChevronDown", "M5,7.5 L10,12.5 L15,7.5" },
    { "IconTrash", "M4,6 H16 M8,6 V4 H12 V6 M6,6 V16 H14 V6 M9,9 V13 M11,9 V13" },
    { "IconLock", "M5,9 H15 V17 H5 Z M7,9 V6.5 A3,3 0 0 1 13,6.5 V9 M10,12.5 V14.5" },
    { "IconCheckSquare", "M3,3 H17 V17 H3 Z M6.5,10 L9,12.5 L13.5,7.5" },
    { "IconTarget",
        "M10,2 A8,8 0 1 0 10,18 A8,8 0 1 0 10,2 Z M10,6 A4,4 0 1 0 10,14 A4,4 0 1 0 10,6 Z M10,9.5 A0.5,0.5 0 1 0 "
        "10,10.5 A0.5,0.5 0 1 0 10,9.5 Z" },
    { "IconAlarm",
        "M10,4.5 A6.25,6.25 0 1 0 10,17 A6.25,6.25 0 1 0 10,4.5 Z M10,7.8 V10.8 L12,12.2 M2.8,5.2 L5.3,2.7 M17.2,5.2 "
        "L14.7,2.7" },
    { "IconImage", "M2,4 H18 V16 H2 Z M2,13 L7,9 L11,12 L14,10 L18,13 M13,6.5 A1,1 0 1 0 13,8.5 A1,1 0 1 0 13,6.5 Z" },
    // The block-screen tools page's section buttons.
    { "IconGoals",
        "M2,10 A8,8 0 1 0 18,10 A8,8 0 1 0 2,10 Z M6,10 A4,4 0 1 0 14,10 A4,4 0 1 0 6,10 Z M9,10 A1,1 0 1 0 11,10 "
        "A1,1 0 1 0 9,10 Z" },
    { "IconQuotes",
        "M3.5,12.5 A2.5,2.5 0 1 0 8.5,12.5 A2.5,2.5 0 1 0 3.5,12.5 Z M3.5,12.5 C3.5,9 5,6.5 8,5.5 M11.5,12.5 A2.5,2.5 "
        "0 1 0 16.5,12.5 A2.5,2.5 0 1 0 11.5,12.5 Z M11.5,12.5 C11.5,9 13,6.5 16,5.5" },
    { "IconPictures",
        "M3,5 H17 V15 H3 Z M6,9 A1.3,1.3 0 1 0 8,9 A1.3,1.3 0 1 0 6,9 Z M4,14 L8,10 L11,13 L14,10 L16,12" },
} };

class PathReader {
public:
    explicit PathReader(QStringView text)
        : m_text(text)
    {
    }

    bool atEnd()
    {
        skipSeparators();
        return m_pos >= m_text.size();
    }

    bool nextIsNumber()
    {
        skipSeparators();
        if (m_pos >= m_text.size())
            return false;
        const QChar c = m_text[m_pos];
        return c.isDigit() || c == u'-' || c == u'+' || c == u'.';
    }

    QChar command()
    {
        skipSeparators();
        return m_text[m_pos++];
    }

    double number()
    {
        skipSeparators();
        const qsizetype start = m_pos;
        auto digits = [this] {
            while (m_pos < m_text.size() && m_text[m_pos].isDigit())
                ++m_pos;
        };
        if (m_pos < m_text.size() && (m_text[m_pos] == u'-' || m_text[m_pos] == u'+'))
            ++m_pos;
        digits();
        if (m_pos < m_text.size() && m_text[m_pos] == u'.') {
            ++m_pos;
            digits();
        }
        if (m_pos < m_text.size() && (m_text[m_pos] == u'e' || m_text[m_pos] == u'E')) {
            ++m_pos;
            if (m_pos < m_text.size() && (m_text[m_pos] == u'-' || m_text[m_pos] == u'+'))
                ++m_pos;
            digits();
        }
        bool ok = false;
        const double value = m_text.mid(start, m_pos - start).toDouble(&ok);
        if (!ok || !std::isfinite(value))
            throw std::invalid_argument("path markup: a number was expected at offset " + std::to_string(start));
        return value;
    }

private:
    void skipSeparators()
    {
        while (m_pos < m_text.size() && (m_text[m_pos].isSpace() || m_text[m_pos] == u','))
            ++m_pos;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
};

// Appends an elliptical arc from the path's current point to `to` as cubic segments of at most a
// quarter turn each (the endpoint form of an arc converted to its centre form).
void AppendArc(QPainterPath& path, double rx, double ry, double rotationDeg, bool largeArc, bool sweep, QPointF to)
{
    const QPointF from = path.currentPosition();
    if (from == to)
        return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) {
        path.lineTo(to);
        return;
    }
    const double phi = rotationDeg * std::numbers::pi / 180.0;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double dx2 = (from.x() - to.x()) / 2, dy2 = (from.y() - to.y()) / 2;
    const double x1p = cosPhi * dx2 + sinPhi * dy2;
    const double y1p = -sinPhi * dx2 + cosPhi * dy2;
    const double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
    const double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
    const double coef = (largeArc != sweep ? 1.0 : -1.0) * std::sqrt(std::max(0.0, num / den));
    const double cxp = coef * rx * y1p / ry;
    const double cyp = -coef * ry * x1p / rx;
    const double cx = cosPhi * cxp - sinPhi * cyp + (from.x() + to.x()) / 2;
    const double cy = sinPhi * cxp + cosPhi * cyp + (from.y() + to.y()) / 2;

    const double theta1 = std::atan2((y1p - cyp) / ry, (x1p - cxp) / rx);
    double delta = std::atan2((-y1p - cyp) / ry, (-x1p - cxp) / rx) - theta1;
    // Radii so small (or scaled so far) that their squares leave the range of a double give no centre to
    // draw around.
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(delta))
        throw std::invalid_argument("path markup: an arc's radii are out of range");
    if (sweep && delta < 0)
        delta += 2 * std::numbers::pi;
    else if (!sweep && delta > 0)
        delta -= 2 * std::numbers::pi;

    auto point = [&](double t) {
        const double x = rx * std::cos(t), y = ry * std::sin(t);
        return QPointF(cx + cosPhi * x - sinPhi * y, cy + sinPhi * x + cosPhi * y);
    };
    auto tangent = [&](double t) {
        const double x = -rx * std::sin(t), y = ry * std::cos(t);
        return QPointF(cosPhi * x - sinPhi * y, sinPhi * x + cosPhi * y);
    };
    const int segments = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9)));
    const double step = delta / segments;
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < segments; ++i) {
        const double t1 = theta1 + i * step, t2 = t1 + step;
        const QPointF p1 = point(t1), p2 = i + 1 == segments ? to : point(t2);
        path.cubicTo(p1 + k * tangent(t1), p2 - k * tangent(t2), p2);
    }
}

} // namespace

std::span<const IconGeometry::Icon> IconGeometry::Icons()
{
    return IconTable;
}

QString IconGeometry::Data(const QString& key)
{
    for (const auto& icon : IconTable) {
        if (key == QLatin1String(icon.key))
            return QString::fromLatin1(icon.data);
    }
    return {};
}

const QPainterPath* IconGeometry::Path(const QString& key)
{
    // Filled on first use from the UI thread only; entries are never removed, so returned
    // pointers stay valid for the run.
    static QHash<QString, QPainterPath> cache;
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return &*it;
    const QString data = Data(key);
    if (data.isEmpty())
        return nullptr;
    return &*cache.insert(key, Parse(data));
}

QPainterPath IconGeometry::Parse(QStringView data)
{
    PathReader reader(data);
    QPainterPath path;
    QPointF start;
    QChar command;
    while (!reader.atEnd()) {
        if (!reader.nextIsNumber())
            command = reader.command();
        else if (command.isNull() || command == u'Z')
            throw std::invalid_argument("path markup: a command was expected");
        switch (command.unicode()) {
        case u'M': {
            const double x = reader.number();
            start = QPointF(x, reader.number());
            path.moveTo(start);
            command = u'L'; // further pairs after a move are lines
            break;
        }
        case u'L': {
            const double x = reader.number();
            path.lineTo(x, reader.number());
            break;
        }
        case u'H':
            path.lineTo(reader.number(), path.currentPosition().y());
            break;
        case u'V':
            path.lineTo(path.currentPosition().x(), reader.number());
            break;
        case u'C': {
            double v[6];
            for (double& value : v)
                value = reader.number();
            path.cubicTo(v[0], v[1], v[2], v[3], v[4], v[5]);
            break;
        }
        case u'A': {
            double v[7];
            for (double& value : v)
                value = reader.number();
            AppendArc(path, v[0], v[1], v[2], v[3] != 0, v[4] != 0, QPointF(v[5], v[6]));
            break;
        }
        case u'Z':
            path.closeSubpath();
            path.moveTo(start);
            break;
        default:
            throw std::invalid_argument(std::string("path markup: unknown command '") + char(command.toLatin1()) + "'");
        }
    }
    return path;
}

QTransform IconGeometry::FitTransform(const QPainterPath& path, const QRectF& box, double strokeThickness)
{
    const QRectF bounds = path.boundingRect();
    const QRectF room
        = box.adjusted(strokeThickness / 2, strokeThickness / 2, -strokeThickness / 2, -strokeThickness / 2);
    if (room.width() <= 0 || room.height() <= 0)
        return QTransform::fromScale(0, 0);
    // A straight horizontal or vertical outline has no extent in one direction: fit the other.
    double scale = 1;
    if (bounds.width() > 0 && bounds.height() > 0)
        scale = std::min(room.width() / bounds.width(), room.height() / bounds.height());
    else if (bounds.width() > 0)
        scale = room.width() / bounds.width();
    else if (bounds.height() > 0)
        scale = room.height() / bounds.height();
    const QPointF offset = room.center() - QPointF(bounds.center().x() * scale, bounds.center().y() * scale);
    return QTransform(scale, 0, 0, scale, offset.x(), offset.y());
}

void IconGeometry::Paint(
    QPainter& painter, const QPainterPath& path, const QRectF& box, const QColor& color, double strokeThickness)
{
    QPen pen(color, strokeThickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(FitTransform(path, box, strokeThickness).map(path));
    painter.restore();
}

} // namespace qv
