// Sorafumi: one instance per user; the main window, the filter editor and
// the view window live for the whole run.

#include "filters/tfilterform.h"
#include "mainwindow/tform1.h"
#include "mainwindow/torgform.h"
#include "platform/code_page.h"
#include "platform/file_name_codec.h"
#include "platform/prompter.h"
#include "platform/qt_translations.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    platform::installJapaneseQtTranslations(application);
    platform::SingleInstance instance;
    if (!instance.tryAcquire(QStringLiteral("Sorafumi"))) {
        const std::string text = platform::toCodePage(QStringLiteral("\"Sorafumi\"は\r\n  既に実行中です。"));
        const std::string caption = platform::toCodePage(QStringLiteral("エラー"));
        platform::MessageBoxA(nullptr, text.c_str(), caption.c_str(), platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
        return 0;
    }
    // The file named first, as its bytes; a relative path is taken from the
    // folder the program was started in.
    QString file;
    if (argc > 1)
        file = QDir::cleanPath(platform::decodeFileName(QDir::currentPath().toUtf8()) + QLatin1Char('/') + platform::decodeFileName(argv[1]));
    if (argc > 1 && argv[1][0] == '/')
        file = platform::decodeFileName(argv[1]);

    TFilterForm filterForm;
    TOrgForm orgForm;
    TForm1 form1(&filterForm, &orgForm, file);
    orgForm.setMainWindow(&form1);
    form1.show();
    return QApplication::exec();
}
