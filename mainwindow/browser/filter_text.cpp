#include "filter_text.h"

#include "platform/code_page.h"
#include "platform/dbcs.h"

namespace browser {
namespace {

// The pieces between the "|" separators.
std::vector<std::string> splitAtBars(std::string_view text)
{
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (platform::isLeadByte(c) && i + 1 < text.size()) {
            pieces.back() += text.substr(i, 2);
            ++i;
        } else if (c == '|') {
            pieces.emplace_back();
        } else {
            pieces.back() += static_cast<char>(c);
        }
    }
    return pieces;
}

unsigned char foldAscii(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

}  // namespace

std::vector<FilterEntry> parseFilterText(std::string_view text)
{
    std::vector<FilterEntry> entries;
    if (text.empty())
        return entries;
    const std::vector<std::string> pieces = splitAtBars(text);
    for (std::size_t i = 0; i < pieces.size(); i += 2)
        entries.push_back({pieces[i], i + 1 < pieces.size() ? pieces[i + 1] : std::string()});
    return entries;
}

bool sameFilterText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        if (platform::isLeadByte(x) && i + 1 < a.size()) {
            if (x != y || a[i + 1] != b[i + 1])
                return false;
            ++i;
        } else if (foldAscii(x) != foldAscii(y)) {
            return false;
        }
    }
    return true;
}

const std::string& designedFilterText()
{
    static const std::string text = platform::toCodePage(
        QStringLiteral("Mailﾌｧｲﾙ|*.att;*.eml|Emlﾌｧｲﾙ(*.eml)|*.eml|Attﾌｧｲﾙ(*.att)|*.att|"
                       "ﾃｷｽﾄ ﾌｧｲﾙ(*.txt)|*.txt|すべてのﾌｧｲﾙ(*.*)|*.*"));
    return text;
}

}  // namespace browser
