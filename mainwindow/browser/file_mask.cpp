// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "file_mask.h"

#include <algorithm>

namespace browser {
namespace {

// Only "*" and "?" are wildcards; everything else, brackets included, stands
// for itself, as in the masks of the Windows file controls.
QRegularExpression patternExpression(const QString& pattern)
{
    QString expression;
    QString literal;
    const auto flushLiteral = [&] {
        expression += QRegularExpression::escape(literal);
        literal.clear();
    };
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?')) {
            flushLiteral();
            expression += c == QLatin1Char('*') ? QStringLiteral(".*") : QStringLiteral(".");
        } else {
            literal += c;
        }
    }
    flushLiteral();
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

// The expression engine refuses text with lone surrogates, which is how
// platform::decodeFileName carries bytes that are not UTF-8. They stand in
// for no wildcard-free pattern character, so U+FFFD may take their place.
QString withoutLoneSurrogates(const QString& name)
{
    QString clean = name;
    for (qsizetype i = 0; i < clean.size(); ++i) {
        const bool pairStart = clean[i].isHighSurrogate() && i + 1 < clean.size() && clean[i + 1].isLowSurrogate();
        if (pairStart)
            ++i;
        else if (clean[i].isSurrogate())
            clean[i] = QChar::ReplacementCharacter;
    }
    return clean;
}

}  // namespace

FileMask::FileMask(const QString& mask)
{
    for (const QString& part : mask.split(QLatin1Char(';'))) {
        const QString pattern = part.trimmed();
        if (pattern.isEmpty())
            continue;
        if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*"))
            matchesEverything_ = true;
        patterns_.append(patternExpression(pattern));
    }
    if (patterns_.isEmpty())
        matchesEverything_ = true;
}

bool FileMask::matches(const QString& name) const
{
    if (matchesEverything_)
        return true;
    const QString subject = withoutLoneSurrogates(name);
    return std::any_of(patterns_.cbegin(), patterns_.cend(),
                       [&](const QRegularExpression& pattern) { return pattern.match(subject).hasMatch(); });
}

}  // namespace browser
