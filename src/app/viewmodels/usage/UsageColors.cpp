#include "UsageColors.h"

#include <QHashFunctions>
#include <algorithm>
#include <unordered_set>

namespace qv {

const QString UsageColors::kOther = QStringLiteral("#8A909B");

const std::vector<QString>& UsageColors::Palette()
{
    static const std::vector<QString> palette {
        QStringLiteral("#7A9CD0"),
        QStringLiteral("#CF8290"),
        QStringLiteral("#62A8A0"),
        QStringLiteral("#A48BD0"),
        QStringLiteral("#8FAF8C"),
        QStringLiteral("#D2B06E"),
        QStringLiteral("#6FB0C8"),
        QStringLiteral("#C99A7A"),
        QStringLiteral("#B58CB0"),
        QStringLiteral("#9AA7B8"),
        QStringLiteral("#86B8A8"),
        QStringLiteral("#D39AA8"),
        QStringLiteral("#8E9ED8"),
        QStringLiteral("#C2B27C"),
        QStringLiteral("#A2C28A"),
    };
    return palette;
}

void UsageColors::Assign(const std::vector<UsageItem>& items)
{
    const std::vector<QString>& palette = Palette();
    for (const UsageItem& item : items) {
        if (m_colors.contains(item)) {
            continue;
        }
        std::unordered_set<QString> used;
        for (const auto& [_, color] : m_colors) {
            used.insert(color);
        }
        const auto free
            = std::find_if(palette.begin(), palette.end(), [&](const QString& color) { return !used.contains(color); });
        m_colors.emplace(item, free != palette.end() ? *free : palette[m_colors.size() % palette.size()]);
    }
}

QString UsageColors::For(const std::optional<UsageItem>& item) const
{
    if (!item) {
        return kOther;
    }
    const auto found = m_colors.find(*item);
    return found != m_colors.end() ? found->second : kOther;
}

} // namespace qv
