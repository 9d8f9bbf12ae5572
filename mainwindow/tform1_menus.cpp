// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The main menu and the editor's pop-up menu. Each item is made, named,
// set and connected to its handler in one block, in the order the menu
// shows it.

#include "mainwindow/tform1.h"

#include "mainwindow/find_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

QMenu* namedMenu(QMenu* menu, const char* name)
{
    menu->setObjectName(QLatin1String(name));
    return menu;
}

QAction* item(QMenu* menu, const char* name, const QString& text)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    return action;
}

// The design names the separators too.
void separator(QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(QLatin1String(name)); }

}  // namespace

void TForm1::createFileMenu(QMenuBar* bar)
{
    QMenu* FileF1 = namedMenu(bar->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)")), "FileF1");
    connect(FileF1, &QMenu::aboutToShow, this, &TForm1::FileF1Click);

    SaveS1 = item(FileF1, "SaveS1", QStringLiteral("保存(&S)..."));
    SaveS1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(SaveS1, &QAction::triggered, this, &TForm1::SaveAs1Click);

    separator(FileF1, "N0");

    Print1 = item(FileF1, "Print1", QStringLiteral("印刷(&P)..."));
    Print1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(Print1, &QAction::triggered, this, &TForm1::Print1Click);

    QAction* PrinterSetup1 = item(FileF1, "PrinterSetup1", QStringLiteral("ﾌﾟﾘﾝﾀの設定(&R)..."));
    connect(PrinterSetup1, &QAction::triggered, this, &TForm1::PrinterSetup1Click);

    separator(FileF1, "N3");

    QAction* ExitX1 = item(FileF1, "ExitX1", QStringLiteral("終了(&X)"));
    connect(ExitX1, &QAction::triggered, this, &TForm1::ExitButtonClick);
}

void TForm1::createViewMenu(QMenuBar* bar)
{
    QMenu* View1 = namedMenu(bar->addMenu(QStringLiteral("表示(&V)")), "View1");

    Oliginal2 = item(View1, "Oliginal2", QStringLiteral("ｵﾘｼﾞﾅﾙ"));
    connect(Oliginal2, &QAction::triggered, this, &TForm1::Oliginal2Click);

    Text2 = item(View1, "Text2", QStringLiteral("変換後ﾃｷｽﾄ"));
    connect(Text2, &QAction::triggered, this, &TForm1::Text2Click);
}

void TForm1::createOptionMenu(QMenuBar* bar)
{
    QMenu* OptionO1 = namedMenu(bar->addMenu(QStringLiteral("ｵﾌﾟｼｮﾝ(&O)")), "OptionO1");
    createFontMenu(OptionO1);

    Mask1 = item(OptionO1, "Mask1", QStringLiteral("拡張子(&M)"));
    Mask1->setEnabled(false);  // enabled once the window has its settings
    connect(Mask1, &QAction::triggered, this, &TForm1::Mask1Click);

    separator(OptionO1, "N4");

    EditE1 = item(OptionO1, "EditE1", QStringLiteral("ﾃｷｽﾄ修正(&R)"));
    EditE1->setCheckable(true);
    connectCheckCommand(EditE1, &TForm1::EditE1Click);

    separator(OptionO1, "N5");

    WordWrap1 = item(OptionO1, "WordWrap1", QStringLiteral("右端で折り返す(&W)"));
    WordWrap1->setCheckable(true);
    connectCheckCommand(WordWrap1, &TForm1::WordWrap1Click);

    OptionO1->addSeparator();

    // Qt's own toggle is the whole command; the mark is read where mail is
    // decoded.
    MimeDecode1 = item(OptionO1, "MimeDecode1", QStringLiteral("MIMEﾃﾞｺｰﾄﾞ(&D)"));
    MimeDecode1->setCheckable(true);
}

void TForm1::createFontMenu(QMenu* options)
{
    QMenu* FontF2 = namedMenu(options->addMenu(QStringLiteral("ﾌｫﾝﾄ(&F)...")), "FontF2");

    QAction* EditerFontE1 = item(FontF2, "EditerFontE1", QStringLiteral("ｴﾃﾞｨﾀ(&E)..."));
    connect(EditerFontE1, &QAction::triggered, this, &TForm1::EditerFontE1Click);

    QAction* FontF1 = item(FontF2, "FontF1", QStringLiteral("ﾌｧｲﾙﾘｽﾄ(&L)..."));
    connect(FontF1, &QAction::triggered, this, &TForm1::FontF1Click);
}

void TForm1::createHelpMenu(QMenuBar* bar)
{
    QMenu* HelpH1 = namedMenu(bar->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)")), "HelpH1");

    QAction* AboutA1 = item(HelpH1, "AboutA1", QStringLiteral("Sorafumiについて(&A)..."));
    connect(AboutA1, &QAction::triggered, this, &TForm1::AboutA1Click);
}

// The last top-level item: never visible, no caption until a view command
// writes the view mode's name into it.
void TForm1::createViewModeItem(QMenuBar* bar)
{
    View0 = bar->addAction(QString());
    View0->setObjectName(QStringLiteral("View0"));
    View0->setVisible(false);
}

void TForm1::createEditorPopup()
{
    PopupMenu1 = namedMenu(new QMenu(this), "PopupMenu1");

    Oliginal1 = item(PopupMenu1, "Oliginal1", QStringLiteral("ｵﾘｼﾞﾅﾙ"));
    connect(Oliginal1, &QAction::triggered, this, &TForm1::Oliginal1Click);

    Text1 = item(PopupMenu1, "Text1", QStringLiteral("変換後ﾃｷｽﾄ"));
    connect(Text1, &QAction::triggered, this, &TForm1::Text1Click);

    separator(PopupMenu1, "N2");

    QAction* Save1 = item(PopupMenu1, "Save1", QStringLiteral("保存"));
    connect(Save1, &QAction::triggered, this, &TForm1::SaveAs1Click);

    ToClipBord1 = item(PopupMenu1, "ToClipBord1", QStringLiteral("ｺﾋﾟｰ"));
    ToClipBord1->setEnabled(false);  // enabled by a right press over a selection
    connect(ToClipBord1, &QAction::triggered, this, &TForm1::ToClipBord1Click);

    separator(PopupMenu1, "N6");

    // Runs the Option menu's command; shows no check mark of its own.
    QAction* K1 = item(PopupMenu1, "K1", QStringLiteral("右端で折り返す"));
    connect(K1, &QAction::triggered, this, &TForm1::WordWrap1Click);
}

// The designed menus stay as they are: the find bar's keys belong to the
// window itself.
void TForm1::createFindCommands() { addActions(FindBar1->commands()); }

// The handlers of check-mark items reverse the mark themselves; Qt's own
// toggle on the click is undone first.
void TForm1::connectCheckCommand(QAction* item, void (TForm1::*handler)())
{
    connect(item, &QAction::triggered, this, [this, item, handler] {
        item->setChecked(!item->isChecked());
        (this->*handler)();
    });
}
