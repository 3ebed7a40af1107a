/*
 * Builds the tools window and carries data between its two halves, the video preview and a stack
 * of tool pages. Those signals of a page that the relay table lists go straight to the preview,
 * while the preview's media facts, trim and crop changes pass through the window's slots to the
 * page in m_currentTool alone. CreateToolBox sets the order: build the pages, pick one, set the
 * preview up for it, then open the file by a queued call. The window also decides whether it may
 * close, and keeps its title bar above overlays.
 */
#include "ToolBox.h"

#include "ToolText.h"
#include "BaseMedia.h"
#include "BaseMediaTool.h"
#include "CompressMediaTool.h"
#include "CropMediaTool.h"
#include "DecodeMediaTool.h"
#include "DenoiseMediaTool.h"
#include "EditMediaTool.h"
#include "GifMediaTool.h"
#include "ToolMedia.h"
#include "VideoBox.h"
#include "ZvMessageBox.h"
#include "ZvWindowBar.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>

namespace {

using ZvTool::ToolText;

// Ids 0 to 5 index m_tools, whose size in the header is 6 as well. Raise both together, or the
// constructor writes past the array.
constexpr int kToolCount = 6;

// Signals a tool may have, each relayed to the preview slot of the same kind.
const struct {
    // Both texts are looked up at run time: a misspelt name still compiles, and its relay is then
    // skipped in silence.
    const char* signal;
    const char* slot;
} kToolToPreview[] = {
    {SIGNAL(SignalAddCropFrame()), SLOT(SlotAddCropFrame())},
    {SIGNAL(SignalCropRectChanged(const QRect&)), SLOT(SlotSetCropRect(const QRect&))},
    {SIGNAL(SignalCropRatioChanged(const QSize&, bool)), SLOT(SlotSetCropRatio(const QSize&, bool))},
    {SIGNAL(SignalStartTimeChanged(const QTime&)), SLOT(SlotStartTimeChanged(const QTime&))},
    {SIGNAL(SignalEndTimeChanged(const QTime&)), SLOT(SlotEndTimeChanged(const QTime&))},
};

// Looks a method up by its normalized signature, the form the meta object stores:
// "SignalCropRectChanged(const QRect&)" is searched as "SignalCropRectChanged(QRect)". Inherited
// methods are found too.
bool HasMethod(const QObject* object, const char* signature, bool signal)
{
    // SIGNAL() and SLOT() put a code digit before the signature.
    const QByteArray normal = QMetaObject::normalizedSignature(signature + 1);
    return signal ? object->metaObject()->indexOfSignal(normal) >= 0
                  : object->metaObject()->indexOfSlot(normal) >= 0;
}

} // namespace

// A null result is a normal answer: the constructor leaves that id's place in m_tools empty, and
// CreateToolBox then refuses the id.
BaseMediaTool* ToolBox::CreateTool(int toolId, QWidget* parent)
{
    switch (toolId) {
    case BaseMediaTool::kTool_Edit:
        return new EditMediaTool(parent);
    case BaseMediaTool::kTool_Decode:
        return new DecodeMediaTool(parent);
    case BaseMediaTool::kTool_Compress:
        return new CompressMediaTool(parent);
    case BaseMediaTool::kTool_Denoise:
        return new DenoiseMediaTool(parent);
    case BaseMediaTool::kTool_Crop:
        return new CropMediaTool(parent);
    case BaseMediaTool::kTool_Gif:
        return new GifMediaTool(parent);
    default:
        return nullptr;
    }
}

ToolBox::ToolBox(QWidget* parent)
    : ZvWidgets::ZvMainWindow(parent)
{
    // Partial outputs of exports killed with their program.
    ZvTool::SweepPartialFolders();
    m_titleBar = new ZvWidgets::ZvWindowBar(this);
    m_titleBar->setObjectName(QStringLiteral("title_bar"));
    m_titleBar->setFixedHeight(44);
    if (m_titleBar->layout())
        m_titleBar->layout()->setContentsMargins(10, 0, 10, 0);
    // The bar takes the place QMainWindow keeps for a menu bar, so it spans the window above the
    // splitter.
    setMenuWidget(m_titleBar);
    // The window manager draws no buttons for the frameless window: the bar draws minimise,
    // maximise and close; close goes through closeEvent like Alt+F4 and Escape.
    m_titleBar->InitSysButton();
    // The button is found by its object name, so this has to follow InitSysButton; without such a
    // button nothing is registered.
    if (auto* max = m_titleBar->findChild<QPushButton*>(QStringLiteral("max_button")))
        registMaxButton(max);

    m_logoLabel = new QLabel(m_titleBar);
    m_logoLabel->setObjectName(QStringLiteral("label_logo"));
    m_logoLabel->setFixedSize(24, 24);
    m_titleLabel = new QLabel(m_titleBar);
    m_titleLabel->setObjectName(QStringLiteral("label_text"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    // As wide as the three buttons at the right, so the title stays centred.
    auto* balance = new QWidget(m_titleBar);
    // 3 * 32 + 2 * 10 = 116 pixels; change it along with the buttons' width or the bar's margins.
    balance->setFixedWidth(3 * 32 + 2 * 10);
    m_titleBar->AddWidgetToLeft(balance);
    m_titleBar->AddWidgetToLeft(m_logoLabel);
    // The stretch of 1 gives the label the width left over, in which its text is centred.
    m_titleBar->AddWidgetToLeft(m_titleLabel, 1);
    m_logoLabel->hide();

    // Escape asks to close the window, through the same closeEvent as the close button.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    // The panes are resized once, when the handle is released, not at each step of the drag.
    m_splitter->setOpaqueResize(false);
    m_splitter->setChildrenCollapsible(false);
    setCentralWidget(m_splitter);

    m_videoBox = new VideoBox(m_splitter);
    m_toolStack = new QStackedWidget(m_splitter);
    m_toolStack->setObjectName(QStringLiteral("tool_stack"));
    m_splitter->addWidget(m_videoBox);
    m_splitter->addWidget(m_toolStack);
    // Extra width goes to the preview; the tool stack has no stretch factor of its own.
    m_splitter->setStretchFactor(0, 1);

    for (int id = 0; id < kToolCount; ++id) {
        BaseMediaTool* tool = CreateTool(id, this);
        if (!tool)
            continue;
        // Pages are kept by id, not by their place in the stack, since a skipped id would shift
        // the places after it.
        m_tools[id] = tool;
        m_toolStack->addWidget(tool);
        // The preview holds still while ffmpeg runs: its decoding would slow the export down.
        connect(tool, &BaseMediaTool::SignalExportStarted, this, [this] { m_videoBox->HoldForExport(true); });
        connect(tool, &BaseMediaTool::SignalExportEnded, this, [this] { m_videoBox->HoldForExport(false); });
        // Tools differ in the signals they have. Checking both ends first connects just the pairs
        // that exist, without Qt's warnings about missing methods.
        for (const auto& relay : kToolToPreview) {
            if (HasMethod(tool, relay.signal, true) && HasMethod(m_videoBox, relay.slot, false))
                connect(tool, relay.signal, m_videoBox, relay.slot);
        }
    }

    // The way back ends in the window's own slots, so a page that is not shown gets no facts or
    // positions meant for another.
    connect(m_videoBox, SIGNAL(SignalMediaProperty(const QVariantMap&)), this,
            SLOT(SlotMediaProperty(const QVariantMap&)));
    connect(m_videoBox, SIGNAL(SignalTrimPosChanged(const int&, const int&, const int&)), this,
            SLOT(SlotTrimPosChanged(const int&, const int&, const int&)));
    connect(m_videoBox, SIGNAL(SignalCropRectChanged(const QRect&)), this, SLOT(SlotCropRectChanged(const QRect&)));

    resize(1080, 680);
    moveToCenter();
}

ToolBox* ToolBox::CreateToolBox(QWidget* parent, int toolId, const QString& path, qint64 startPos)
{
    // Checked before the window is built, because the constructor creates the pages of all ids,
    // not just this one.
    if (toolId < 0 || toolId >= kToolCount)
        return nullptr;
    auto* box = new ToolBox(parent);
    // An id in range may still have no page. The window has not been shown yet, so it can be
    // deleted directly.
    if (!box->tool(toolId)) {
        delete box;
        return nullptr;
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Has to precede the opening: SlotMediaProperty drops the file's facts while there is no
    // current tool, and the preview needs its slider type and trim span for this tool.
    box->SetCurrentToolID(toolId);
    // Queued, so options the caller sets right after this returns, such as SetHardwareDecode, come
    // before the opening. Qt drops the call if the window is destroyed first.
    QMetaObject::invokeMethod(box, "SlotOpenMediaFile", Qt::QueuedConnection, Q_ARG(QString, path),
                              Q_ARG(qint64, startPos));
    return box;
}

BaseMediaTool* ToolBox::tool(int toolId) const
{
    return (toolId >= 0 && toolId < kToolCount) ? m_tools[toolId] : nullptr;
}

// An id without a page changes nothing: the shown page and the preview's settings stay as they
// were.
void ToolBox::SetCurrentToolID(int toolId)
{
    BaseMediaTool* page = tool(toolId);
    if (!page)
        return;
    m_toolStack->setCurrentWidget(page);
    m_currentTool = qobject_cast<BaseMediaTool*>(m_toolStack->currentWidget());
    ApplyPreviewSettings(toolId);
}

// Writes each setting for every id, also the plain value, so that nothing of the former tool's
// setup remains after a switch: leaving the GIF tool puts the span back from 5000 to 0.
void ToolBox::ApplyPreviewSettings(int toolId)
{
    const bool range = toolId == BaseMediaTool::kTool_Edit || toolId == BaseMediaTool::kTool_Gif;
    m_videoBox->SetSliderType(range ? VideoBox::Slider_Range : VideoBox::Slider_Position);
    m_videoBox->SetDefaultTrimSpan(toolId == BaseMediaTool::kTool_Gif ? 5000 : 0);
    m_videoBox->SetVideoOnly(toolId == BaseMediaTool::kTool_Crop || toolId == BaseMediaTool::kTool_Gif);
}

int ToolBox::GetCurrentToolID()
{
    // Pages are made only for ids that have one, so the shown page's id is its own.
    return m_currentTool ? m_currentTool->type() : m_toolStack->currentIndex();
}

void ToolBox::SetCaptureOption(const QString& dir, const QString& format)
{
    if (m_videoBox)
        m_videoBox->SetCaptureOption(dir, format);
}

void ToolBox::SetHardwareDecode(bool enable)
{
    if (m_videoBox)
        m_videoBox->SetHardwareDecode(enable);
}

void ToolBox::SetShortcutOption(const QVariantMap& shortcuts)
{
    if (m_videoBox)
        m_videoBox->RegisterShortcut(this, shortcuts);
}

void ToolBox::UpdateText() {}

void ToolBox::SlotOpenMediaFile(const QString& path, qint64 nStartPos)
{
    m_videoBox->OpenMediaFile(path, nStartPos);
}

void ToolBox::SlotMediaProperty(const QVariantMap& map)
{
    if (!m_currentTool)
        return;
    // Has to come before SetPixelAspect, which would otherwise be given the facts from before this
    // file.
    m_currentTool->SetMediaProperty(map);
    // The crop overlay follows the picture's shape as shown, which the tool read from the file.
    m_videoBox->SetPixelAspect(m_currentTool->mediaFacts().pixelAspect);
}

void ToolBox::SlotTrimPosChanged(const int& nStartPos, const int& nEndPos, const int& nMaxPos)
{
    if (m_currentTool)
        m_currentTool->UpdateTrimPos(nStartPos, nEndPos, nMaxPos);
}

void ToolBox::SlotCropRectChanged(const QRect& rect)
{
    if (m_currentTool)
        m_currentTool->UpdateCropRect(rect);
}

void ToolBox::resizeEvent(QResizeEvent* event)
{
    // Qt sends this event after the size has changed, so the tool can already fit its export box
    // to the new size.
    if (m_currentTool)
        m_currentTool->AdjustExportBox();
    ZvWidgets::ZvMainWindow::resizeEvent(event);
}

// Asks at most one question per attempt. A running export is tested first, and agreeing to stop it
// closes the window without asking about unsaved changes. Accepting also deletes a window made by
// CreateToolBox, with its pages.
void ToolBox::closeEvent(QCloseEvent* event)
{
    if (!m_currentTool) {
        event->accept();
        return;
    }
    const QString cancel = QCoreApplication::translate("WidgetsTranslate", "Cancel");
    if (!m_currentTool->IsHandleFinished()) {
        const int answer = ZvWidgets::ZvMessageBox::question(
            this, this, windowTitle(),
            ToolText("The task is still in progress. Are you sure you want to stop your current task and quit?"),
            QString(), cancel, QString(), ToolText("Stop & Quit"), ZvWidgets::ZvMessageBox::Icon_Ask);
        // Only the explicit button closes the window; any other answer keeps the window and the
        // export.
        if (answer == ZvWidgets::ZvMessageBox::Right_Button)
            event->accept();
        else
            event->ignore();
        return;
    }
    if (m_currentTool->HasUnsavedChanges()) {
        const int answer = ZvWidgets::ZvMessageBox::question(
            this, this, windowTitle(), ToolText("Do you want to save your current changes?"), QString(), cancel,
            ToolText("Don't Save"), ToolText("Save & Export"), ZvWidgets::ZvMessageBox::Icon_Ask);
        if (answer == ZvWidgets::ZvMessageBox::Middle_Button) {
            event->accept();
        } else if (answer == ZvWidgets::ZvMessageBox::Right_Button) {
            // The export starts once this handler has returned, with the window still open. The
            // window does not close by itself here; the user closes it again later.
            QMetaObject::invokeMethod(m_currentTool, "SlotClickedExport", Qt::QueuedConnection);
            event->ignore();
        } else {
            event->ignore();
        }
        return;
    }
    event->accept();
}

void ToolBox::childEvent(QChildEvent* event)
{
    // Overlays over the whole window (the export page) are watched, so the title bar can stay
    // above them.
    if (event->added() && event->child()->isWidgetType() && event->child() != m_titleBar)
        event->child()->installEventFilter(this);
    // The base class still gets the event, for added, polished and removed children alike.
    ZvWidgets::ZvMainWindow::childEvent(event);
}

// Watches without swallowing: the event goes on to the base class in each case. A child moved to
// another parent keeps this filter, which is why the parent is compared at the time of the event.
bool ToolBox::eventFilter(QObject* watched, QEvent* event)
{
    // The title bar stays on top of an overlay once it is up (after its own raise), so the
    // window can still be moved, minimised and closed while an export runs; closing still asks.
    if (event->type() == QEvent::Show && m_titleBar && watched->parent() == this)
        QMetaObject::invokeMethod(m_titleBar, "raise", Qt::QueuedConnection);
    return ZvWidgets::ZvMainWindow::eventFilter(watched, event);
}

void ToolBox::changeEvent(QEvent* event)
{
    // The bar's label copies the window title, so setWindowTitle is enough to change both. The
    // title may change before the label exists, hence the null test.
    if (event->type() == QEvent::WindowTitleChange && m_titleLabel)
        m_titleLabel->setText(windowTitle());
    ZvWidgets::ZvMainWindow::changeEvent(event);
}
