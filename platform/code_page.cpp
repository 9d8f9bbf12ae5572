#include "platform/code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {

QString fromCodePage(std::string_view bytes)
{
    QStringDecoder decoder("Shift_JIS");
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string toCodePage(const QString& text)
{
    QStringEncoder encoder("Shift_JIS");
    const QByteArray bytes = encoder.encode(text);
    return bytes.toStdString();
}

}  // namespace platform
