/*
 * Fills a modal dialog from the main window each time it is shown and empties it when it closes.
 * showEvent runs FormShow, which reads title, font, wrap mode and content through main_, so
 * setMainWindow must come before the first show. The close button, the menu action and Escape all
 * lead through reject to done, where FormClose runs before the dialog is hidden.
 */
#include "mainwindow/torgform.h"

#include "mainwindow/shift_jis_lines.h"
#include "mainwindow/shown_lines_view.h"
#include "mainwindow/tform1.h"
#include "mainwindow/unicode_lines.h"
#include "platform/design_font.h"
#include "platform/file_name_codec.h"

#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOrgForm::TOrgForm()
{
    RegIO1 = new TRegIO(nullptr);
    RegIO1->Sub_Key = "Software\\Kumoden";
    setWindowTitle(QStringLiteral("OrgForm"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(true);
    setFont(platform::designFont(12));
    resize(577, 483);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setFixedHeight(28);
    Panel1 = panel;
    Close1 = new QPushButton(QStringLiteral("閉じる"), Panel1);
    Close1->setGeometry(2, 2, 75, 25);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // this one.
    Close1->setAutoDefault(false);
    Memo0 = new ShownLinesView(this);
    Memo0->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo0->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo0->setFont(platform::designFont(16));
    stack->addWidget(Panel1);
    stack->addWidget(Memo0, 1);

    PopupMenu1 = new QMenu(this);
    Close2 = PopupMenu1->addAction(QStringLiteral("閉じる"));
    connect(Close1, &QPushButton::clicked, this, &TOrgForm::Close1Click);
    connect(Close2, &QAction::triggered, this, &TOrgForm::Close1Click);
}

TOrgForm::~TOrgForm() { delete RegIO1; }

void TOrgForm::showEvent(QShowEvent* event)
{
    // Comes before the base class, because QDialog::showEvent chooses a place itself for a dialog
    // that nobody has moved yet.
    FormShow();
    QDialog::showEvent(event);
}

void TOrgForm::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TOrgForm::FormShow()
{
    RegIO1->LoadWindowPosition(this);
    const QString mode = main_->View0->text();
    setWindowTitle(main_->Edit1->text() + QStringLiteral("  (") + mode + QStringLiteral(")"));
    Memo0->clear();
    // Only family and size follow Edit1; the other attributes of the viewer's font stay as they
    // were.
    QFont font = Memo0->font();
    font.setFamily(main_->Edit1->font().family());
    font.setPointSizeF(main_->Edit1->font().pointSizeF());
    Memo0->setFont(font);
    Memo0->setLineWrapMode(main_->Memo1->lineWrapMode());
    // The text of View0 is compared as it stands, spelling included; any other text leads to the
    // editor copy.
    if (mode == QStringLiteral("Oliginal"))
        showRawFile(main_->currentFolder() + QLatin1Char('/') + main_->Edit1->text());
    else
        copyEditorText();
}

void TOrgForm::showRawFile(const QString& path)
{
    Memo0->setLines(ShiftJisLines::ofFile(platform::encodeFileName(path).toStdString()));
}

// While the editor is still being filled, or its text is shown in
// LongLinesView, that text is the decoded lines (nothing can have been
// edited yet); those are shown rather than waiting for the editor.
void TOrgForm::copyEditorText()
{
    if (main_->editorFilling() || main_->showingLongLines())
        Memo0->setLines(ShiftJisLines::ofDecodedText(main_->decodedText()));
    else
        Memo0->setLines(std::make_unique<UnicodeLines>(main_->Memo1->toPlainText()));
}

bool TOrgForm::filling() const { return Memo0->loading(); }

void TOrgForm::FormClose()
{
    // The lines are dropped at closing, so a long text is not held until the next FormShow.
    Memo0->clear();
    RegIO1->SaveWindowPosition(this);
}

void TOrgForm::Close1Click() { reject(); }
