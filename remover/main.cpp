// Kesumi: deletes Sorafumi's settings after asking. It takes no arguments
// but --version, which prints the version record. The exit code is 0 on
// every path. Without a display the boxes go to the terminal.

#include "platform/gui_session.h"
#include "platform/qt_translations.h"
#include "remover/kesumi_run.h"
#include "remover/version_record.h"

#include <QApplication>

#include <cstring>
#include <iostream>
#include <memory>

int main(int argc, char* argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        kesumi::printVersionRecord(std::cout);
        return 0;
    }
    std::unique_ptr<QApplication> application;
    if (platform::guiSessionAvailable()) {
        application = std::make_unique<QApplication>(argc, argv);
        platform::installJapaneseQtTranslations(*application);
    }
    RunKesumi();
    return 0;
}
