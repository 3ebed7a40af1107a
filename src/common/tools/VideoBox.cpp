/*
 * Shows a media file in a preview panel with a page stack, a position or range slider, play
 * controls and a line of media facts, and passes the chosen span and crop rectangle to its owner
 * by signals. OpenMediaFile hands a path to the engine; when the engine reports the start,
 * SlotMediaStarted fixes the length, places the handles and sends out the media's properties. From
 * then on engine reports move the handles through FollowPosition, while handles, buttons and time
 * boxes seek the engine. The current page tells whether a file is open, and m_length, at 0 or
 * below, that its length is unknown.
 */
#include "VideoBox.h"

#include "ToolText.h"
#include "QtAVMedia.h"
#include "VideoMask.h"
#include "ZvAV.h"
#include "ZvFilePath.h"
#include "ZvHandleSlider.h"
#include "ZvLabels.h"
#include "ZvMessageBox.h"
#include "ZvRangeSlider.h"
#include "ZvTipWidget.h"

#include <QCoreApplication>
#include <QDir>
#include "ZvFileDialog.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <limits>

namespace {

using ZvTool::ToolText;

// The folder the open dialog last used, shared by every preview of the process.
QString& LastFolder()
{
    // Built at the first call and empty until a file is picked. It is returned by reference
    // because SlotClickedFolder assigns to it.
    static QString folder;
    return folder;
}

// A button whose checked state the program sets to show a state (the volume button: muted) and
// a click leaves alone: it has no action.
class StateButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    // Qt calls this on a click to flip a checkable button; with nothing done here, only setChecked
    // changes the state.
    void nextCheckState() override {}
};

QPushButton* MakeToolButton(const char* name, QWidget* parent, bool checkable, const QString& tip, bool hand)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(32, 32);
    // A button that took the focus would also be pressed by the space bar, and would draw the keys
    // away from the rest of the window.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    button->setCheckable(checkable);
    button->setToolTip(tip);
    if (hand)
        button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel* MakeLabel(const char* name, QWidget* parent, const QString& text = QString())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

// Builds the rows from top to bottom; only the page stack has a stretch, so it takes the height
// the other rows leave. Nothing is connected here, so the widgets' starting values reach no slot
// of the box.
void UIVideoBox::setupUi(VideoBox* box)
{
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(4);
    layout->setContentsMargins(0, 0, 0, 0);

    pageStack = new QStackedWidget(box);
    // Pages are addressed by index, so the order of adding counts: the blank page is first, the
    // sound page second, and InitMedia inserts the engine's picture widget later.
    pageStack->addWidget(new QWidget(pageStack));
    pageStack->addWidget(CreateAudio(pageStack));
    layout->addWidget(pageStack, 1);
    layout->addLayout(CreateSliderBar(box));
    layout->addLayout(CreateToolBar(box));
    layout->addWidget(CreateMediaInfo(box));
}

QWidget* UIVideoBox::CreateAudio(QWidget* parent)
{
    auto* home = new QWidget(parent);
    home->setObjectName(QStringLiteral("widget_home"));
    auto* layout = new QHBoxLayout(home);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignVCenter);
    QLabel* audio = MakeLabel("label_audio", home);
    audio->setFixedSize(163, 167);
    layout->addWidget(audio, 0, Qt::AlignHCenter);
    return home;
}

QLayout* UIVideoBox::CreateSliderBar(QWidget* parent)
{
    auto* layout = new QHBoxLayout();
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    posLabel = MakeLabel("label_text", parent, QStringLiteral("00:00:00"));
    posLabel->setFixedWidth(80);
    posLabel->setAlignment(Qt::AlignCenter);
    sliderStack = new QStackedWidget(parent);
    sliderStack->setFixedHeight(48);
    posSlider = new ZvWidgets::ZvHandleSlider(sliderStack);
    rangeSlider = new ZvWidgets::ZvRangeSlider(sliderStack);
    // The slider type doubles as the index in this stack: the position slider must stay at
    // Slider_Position and the range slider at Slider_Range, or SetSliderType shows the wrong one.
    sliderStack->addWidget(posSlider);
    sliderStack->addWidget(rangeSlider);
    lengthLabel = MakeLabel("label_text", parent, QStringLiteral("00:00:00"));
    lengthLabel->setFixedWidth(80);
    lengthLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(posLabel);
    layout->addWidget(sliderStack, 1);
    layout->addWidget(lengthLabel);
    return layout;
}

QLayout* UIVideoBox::CreateToolBar(QWidget* parent)
{
    auto* layout = new QHBoxLayout();
    layout->setSpacing(10);
    layout->setContentsMargins(16, 0, 16, 0);
    // Checkable: a click flips the button before its clicked signal goes out, and SlotClickedPlay
    // reads the new state as what the user wants.
    playButton = MakeToolButton("button_play", parent, true, ToolText("Play"), true);
    backwardButton = MakeToolButton("button_backward", parent, false, ToolText("Fast Backward 5s"), true);
    forwardButton = MakeToolButton("button_forward", parent, false, ToolText("Fast Forward 5s"), true);
    // checked while the sound is muted (the slider at 0); a click changes nothing
    volumeButton = new StateButton(parent);
    volumeButton->setObjectName(QStringLiteral("button_vol"));
    volumeButton->setFixedSize(32, 32);
    volumeButton->setFocusPolicy(Qt::NoFocus);
    volumeButton->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    volumeButton->setCheckable(true);
    volumeButton->setToolTip(ToolText("Volume"));
    volumeSlider = new QSlider(Qt::Horizontal, parent);
    volumeSlider->setObjectName(QStringLiteral("slider_vol"));
    volumeSlider->setFixedSize(78, 32);
    volumeSlider->setRange(0, 100);
    volumeSlider->setValue(50);
    // Hidden until SlotMediaStarted finds that the open file has a picture.
    captureButton = MakeToolButton("button_capture", parent, false, ToolText("Take Snapshot"), false);
    captureButton->hide();
    layout->addWidget(playButton);
    layout->addWidget(backwardButton);
    layout->addWidget(forwardButton);
    layout->addWidget(volumeButton);
    layout->addWidget(volumeSlider);
    layout->addStretch();
    layout->addWidget(captureButton);
    return layout;
}

QWidget* UIVideoBox::CreateMediaInfo(QWidget* parent)
{
    auto* info = new QWidget(parent);
    info->setObjectName(QStringLiteral("info_widget"));
    info->setAttribute(Qt::WA_StyledBackground);
    auto* grid = new QGridLayout(info);
    grid->setSpacing(8);
    grid->setContentsMargins(16, 16, 16, 16);
    QLabel* media = MakeLabel("icon_media", info);
    media->setFixedSize(32, 32);
    fileLabel = new ZvWidgets::ZvElidedLabel(info);
    fileLabel->setObjectName(QStringLiteral("label_text"));
    folderButton = MakeToolButton("button_folder", info, true, ToolText("Open File"), true);
    videoIcon = MakeLabel("icon_video", info);
    videoIcon->setFixedSize(16, 16);
    videoLabel = MakeLabel("label_tip", info);
    audioIcon = MakeLabel("icon_audio", info);
    audioIcon->setFixedSize(16, 16);
    audioLabel = MakeLabel("label_tip", info);
    grid->addWidget(media, 0, 0, 2, 1);
    grid->addWidget(fileLabel, 0, 1, 1, 2);
    grid->addWidget(folderButton, 0, 3, 2, 1);
    grid->addWidget(videoIcon, 1, 1);
    grid->addWidget(videoLabel, 1, 2);
    grid->addWidget(audioIcon, 2, 1);
    grid->addWidget(audioLabel, 2, 2);
    // The text column takes the spare width, which keeps the icons at the left and the folder
    // button at the right edge.
    grid->setColumnStretch(2, 1);
    return info;
}

// The widgets have to exist before InitConnect, which connects them by pointer. The engine object
// is made here but set up only by InitMedia, when the first file is opened.
VideoBox::VideoBox(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    m_engine = new QtAVMedia(this);
    m_ui.setupUi(this);
    InitConnect();
}

// The engine is a child of the box and would go with it anyway. Deleting it here takes it down
// while the sliders, labels and pages still exist, since the base class destroys the child widgets
// only afterwards.
VideoBox::~VideoBox()
{
    delete m_engine;
    m_engine = nullptr;
}

void VideoBox::InitConnect()
{
    // Signals and slots named as text are matched at run time: after a rename on one side only,
    // the code still compiles and the connection fails with just a warning. The spelling has to
    // follow the declarations exactly.
    connect(m_ui.folderButton, SIGNAL(clicked()), this, SLOT(SlotClickedFolder()));
    connect(m_ui.playButton, SIGNAL(clicked()), this, SLOT(SlotClickedPlay()));
    connect(m_ui.backwardButton, SIGNAL(clicked()), this, SLOT(SlotPlayBackward()));
    connect(m_ui.forwardButton, SIGNAL(clicked()), this, SLOT(SlotPlayForward()));
    connect(m_ui.volumeSlider, SIGNAL(valueChanged(int)), this, SLOT(SlotVolumeChanged(int)));
    connect(m_ui.captureButton, SIGNAL(clicked()), this, SLOT(SlotClickedCapture()));
    connect(m_ui.posSlider, SIGNAL(SignalHanderReleased()), this, SLOT(SlotPosHanderReleased()));
    connect(m_ui.rangeSlider, SIGNAL(SignalPosHanderReleased()), this, SLOT(SlotSliderPosHanderReleased()));
    connect(m_ui.rangeSlider, SIGNAL(SignalMinHanderReleased()), this, SLOT(SlotSliderMinHanderReleased()));
    connect(m_ui.rangeSlider, SIGNAL(SignalMaxHanderReleased()), this, SLOT(SlotSliderMaxHanderReleased()));
    // Which handle the user holds, so that playback does not move it under the pointer.
    connect(m_ui.posSlider, &ZvWidgets::ZvHandleSlider::SignalHanderPressed, this, [this] { m_posHeld = true; });
    // One flag serves all three handles of the range slider, so each of the three release slots
    // has to clear it; otherwise the current handle would stop following playback.
    connect(m_ui.rangeSlider, &ZvWidgets::ZvRangeSlider::SignalHanderPressed, this, [this] { m_rangeHeld = true; });
}

// Any value other than Slider_Range selects the position slider.
void VideoBox::SetSliderType(int type)
{
    m_ui.sliderStack->setCurrentIndex(type == Slider_Range ? Slider_Range : Slider_Position);
}

int VideoBox::sliderType() const
{
    return m_ui.sliderStack->currentIndex();
}

int VideoBox::currentPage() const
{
    return m_ui.pageStack->currentIndex();
}

// Only kept here; SlotClickedCapture passes both on with each snapshot.
void VideoBox::SetCaptureOption(const QString& dir, const QString& format)
{
    m_captureDir = dir;
    m_captureFormat = format;
}

// Read by InitMedia when it sets up the engine, so a change made once the engine is ready does not
// reach it.
void VideoBox::SetHardwareDecode(bool enable)
{
    m_hardwareDecode = enable;
}

// Can be called again to change the keys: the shortcuts are created once, under the owner of that
// first call, and later calls only set new key sequences.
void VideoBox::RegisterShortcut(QWidget* owner, const QVariantMap& shortcuts)
{
    if (!owner)
        return;
    // The order of the names is tied to the cases of the switch below, which picks the action by
    // index.
    const char* keys[] = {"start_pause", "play_forward", "play_backward", "volume_up", "volume_down"};
    for (int i = 0; i < 5; ++i) {
        if (!m_shortcuts[i]) {
            m_shortcuts[i] = new QShortcut(owner);
            switch (i) {
            case 0:
                // Going through the button gives the key the same path as the mouse: the checked
                // state flips first, and SlotClickedPlay then acts on it.
                connect(m_shortcuts[i], &QShortcut::activated, m_ui.playButton, [this] { m_ui.playButton->animateClick(); });
                break;
            case 1:
                connect(m_shortcuts[i], &QShortcut::activated, m_ui.forwardButton, [this] { m_ui.forwardButton->animateClick(); });
                break;
            case 2:
                connect(m_shortcuts[i], &QShortcut::activated, m_ui.backwardButton, [this] { m_ui.backwardButton->animateClick(); });
                break;
            case 3:
                connect(m_shortcuts[i], SIGNAL(activated()), this, SLOT(SlotVolumeUp()));
                break;
            default:
                connect(m_shortcuts[i], SIGNAL(activated()), this, SLOT(SlotVolumeDown()));
                break;
            }
        }
        // A name missing from the map gives an empty text and so an empty key sequence, which
        // leaves that shortcut without a key.
        const QString text = shortcuts.value(QLatin1String(keys[i])).toString();
        m_shortcuts[i]->setKey(QKeySequence(text, QKeySequence::NativeText));
    }
}

// Starts the opening of a file; the rest happens in SlotMediaStarted once the engine reports the
// start. An empty path is ignored.
void VideoBox::OpenMediaFile(const QString& path, qint64 startPos)
{
    if (path.isEmpty() || !m_engine)
        return;
    const QString suffix = QFileInfo(path).suffix();
    // Checked before any state is touched, so a refused file leaves the current preview as it is.
    if (m_videoOnly && !ZvAV::IsVideoSuffix(suffix)) {
        // A sound format (.m4a, .mp3, ...): the same answer as a sound-only file under a video
        // name gets at its export.
        ZvWidgets::ZvMessageBox::warning(this, this, window()->windowTitle(),
                                         ToolText("This file holds sound only and has no picture to work on. "
                                                  "Choose a video file."),
                                         QString(), QMessageBox::Ok);
        return;
    }
    // Only remembered here, as there is no media to seek in yet: SlotMediaStarted places the range
    // by it, and its timer seeks there and clears it.
    m_startPos = startPos;
    InitMedia();
    if (!m_engine->isReady())
        return;
    // Choosing the file that is already open toggles its playback instead of loading it again.
    if (ZvUtils::ZvFilePath::IsTheSameFile(path, m_engine->GetMediaFilePath())) {
        m_engine->ToggleMediaPlay();
        return;
    }
    QVariantMap options;
    options.insert(QStringLiteral("path"), path);
    options.insert(QStringLiteral("is_video"), ZvAV::IsVideoSuffix(suffix));
    m_engine->PlayMediaFile(path, options);
}

// Keeps the preview quiet while an export runs. The flag is stored even when the engine is not
// ready, because SlotMediaStarted and its timer look at it later. Ending the hold does not resume
// playback; it only makes up for a seek that was put off.
void VideoBox::HoldForExport(bool hold)
{
    m_exportHold = hold;
    if (!m_engine || !m_engine->isReady())
        return;
    if (hold) {
        if (m_engine->isMediaPlaying())
            m_engine->PauseMediaPlay(true);
    } else if (m_heldSeek >= 0) {
        // The seek was left by the timer in SlotMediaStarted. Setting it back to -1 keeps the next
        // release from repeating it.
        m_engine->seekMediaPos(m_heldSeek);
        m_heldSeek = -1;
    }
}

// Sets the engine up on the first open. The early return for a ready engine also keeps the slots
// from being connected a second time, which would run each of them twice per signal.
void VideoBox::InitMedia()
{
    if (!m_engine || m_engine->isReady())
        return;
    m_engine->InitMedia(this, 0, m_hardwareDecode, 0);
    // Inserting moves the pages at and after this index up by one, so the Page_ values hold for
    // the stack as it is with the picture page in it.
    if (QWidget* video = m_engine->MediaWidget())
        m_ui.pageStack->insertWidget(Page_Video, video);
    // The engine hands the volume to the sound server with every stream from the first on.
    m_engine->setMediaVolume(m_ui.volumeSlider->value() / 100.0);
    connect(m_engine, SIGNAL(SignalMediaEnd()), this, SLOT(SlotMediaEnd()));
    connect(m_engine, SIGNAL(SignalMediaStopped()), this, SLOT(SlotMediaStopped()));
    connect(m_engine, SIGNAL(SignalMediaStarted()), this, SLOT(SlotMediaStarted()));
    connect(m_engine, SIGNAL(SignalMediaPaused(bool)), this, SLOT(SlotMediaPaused(bool)));
    connect(m_engine, SIGNAL(SignalMediaPlaying()), this, SLOT(SlotMediaPlaying()));
    connect(m_engine, SIGNAL(SignalMediaPositionChanged(qint64)), this, SLOT(SlotMediaPositionChanged(qint64)));
    connect(m_engine, SIGNAL(SignalMediaTimeChanged(int)), this, SLOT(SlotMediaTimeChanged(int)));
    connect(m_engine, SIGNAL(SignalMediaStopPosChanged(int)), this, SLOT(SlotMediaStopPosChanged(int)));
    // Both forms of the error signal lead to the same slot; Qt lets a slot take fewer arguments
    // than the signal sends, so the error number is dropped.
    connect(m_engine, SIGNAL(SignalMediaError(int)), this, SLOT(SlotMediaError()));
    connect(m_engine, SIGNAL(SignalMediaError()), this, SLOT(SlotMediaError()));
    connect(m_engine, SIGNAL(SignalMediaCaptureSaved(const QString&)), this,
            SLOT(SlotMediaCaptureSaved(const QString&)));
}

// Builds the entries of the open dialog, each a name with its patterns in brackets. With
// m_videoOnly the sound formats are left out, but "All Files" still lets one be picked, which is
// why OpenMediaFile tests the suffix again.
QStringList VideoBox::OpenFilters() const
{
    const auto group = [](const char* name, const QStringList& patterns) {
        return QStringLiteral("%1 (%2)").arg(ToolText(name), patterns.join(QLatin1Char(' ')));
    };
    QStringList filters{
        group("All Media", m_videoOnly ? ZvAV::GetAllVideoSuffix(true) : ZvAV::GetAllMediaSuffix(true)),
        group("Window Media", ZvAV::GetSupportWindowsVideo(true)),
        group("Real Media", ZvAV::GetSupportRealVideo(true)),
        group("Flash Media", ZvAV::GetSupportFlashVideo(true)),
        group("Apple Media", ZvAV::GetSupportAppleVideo(true)),
        group("MPEG1/2 Media", ZvAV::GetSupportMpegVideo(true)),
        group("MPEG4 Media", ZvAV::GetSupportMpeg4Video(true)),
        group("3GPP Media", ZvAV::GetSupport3gppVideo(true)),
        group("CD/DVD Media", ZvAV::GetSupportDvdVideo(true)),
        group("Other Video Formats", ZvAV::GetSupportOtherVideo(true)),
    };
    if (!m_videoOnly)
        filters << group("Audio Formats", ZvAV::GetSupportAudio(true));
    filters << QStringLiteral("%1 (*)").arg(ToolText("All Files"));
    return filters;
}

QString VideoBox::OpenStartFolder()
{
    return ZvWidgets::ZvFileDialog::StartFolder(LastFolder());
}

void VideoBox::SlotClickedFolder()
{
    const QString file = ZvWidgets::ZvFileDialog::getOpenFileName(
        this, QCoreApplication::translate("ToolTranslate", "Open a Media File"), OpenStartFolder(),
        OpenFilters().join(QStringLiteral(";;")));
    // An empty name means the dialog was cancelled; the remembered folder then stays as it was.
    if (file.isEmpty())
        return;
    LastFolder() = QFileInfo(file).absolutePath();
    OpenMediaFile(file, 0);
}

void VideoBox::SlotClickedCapture()
{
    if (!m_engine || m_engine->GetMediaFilePath().isEmpty() || currentPage() == Page_Empty)
        return;
    // For "trip.day1.mp4" the prefix is "trip.day1_Snapshot_": only the last suffix is cut off.
    // Both parts go into a single arg call, so a "%2" in a file name is not taken for a
    // placeholder.
    const QString prefix = QStringLiteral("%1_%2_").arg(QFileInfo(m_engine->GetMediaFilePath()).completeBaseName(),
                                                        QStringLiteral("Snapshot"));
    m_engine->captureVideoFrame(m_captureDir, prefix, m_captureFormat);
}

// Runs after the click has flipped the button, so checked means play and unchecked means pause.
void VideoBox::SlotClickedPlay()
{
    if (!m_engine)
        return;
    if (currentPage() == Page_Empty) {
        // With no file open the flip is undone, or the button would show a playback that does not
        // exist.
        m_ui.playButton->setChecked(false);
        return;
    }
    if (!m_ui.playButton->isChecked()) {
        m_engine->PauseMediaPlay(true);
        return;
    }
    const qint64 current = m_ui.rangeSlider->GetSliderCurrentPos();
    const qint64 start = m_ui.rangeSlider->GetSliderMinPos();
    const qint64 end = m_ui.rangeSlider->GetSliderMaxPos();
    m_engine->PauseMediaPlay(false);
    // At most 999 ms from the range's end, play starts over at the range's start. This matches the
    // reach in FollowPosition, so a preview that stopped there by itself can be played again: with
    // the end at 10000, a handle at 9200 goes back to the start, one at 9000 plays on.
    if (qAbs(current - end) <= 999)
        m_engine->seekMediaPos(start);
}

void VideoBox::SlotPlayForward()
{
    if (!m_engine || currentPage() == Page_Empty)
        return;
    // Limited by the end of the media, not of the chosen range: at 58000 of 60000 ms the step
    // leads to 60000, not 63000.
    SeekTo(qMin(m_engine->mediaCurrentPos() + 5000, m_engine->mediaStopPos()));
}

void VideoBox::SlotPlayBackward()
{
    if (!m_engine || currentPage() == Page_Empty)
        return;
    SeekTo(qMax<qint64>(m_engine->mediaCurrentPos() - 5000, 0));
}

// The flag is cleared before the length is looked at, so the handle follows playback again even
// when no seek is made.
void VideoBox::SlotPosHanderReleased()
{
    m_posHeld = false;
    // A bar without a length places nothing: the preview stays where it is.
    if (m_engine && m_length > 0)
        m_engine->seekMediaPos(m_ui.posSlider->GetSliderPos());
}

void VideoBox::SlotSliderPosHanderReleased()
{
    m_rangeHeld = false;
    if (m_engine && m_length > 0)
        m_engine->seekMediaPos(m_ui.rangeSlider->GetSliderCurrentPos());
}

// Handles that meet on the bar may stand for values a few milliseconds out of order (each
// pixel position is truncated on its own); the handle let go of is held to the other one, so
// the range handed on never ends before it starts.
void VideoBox::SlotSliderMinHanderReleased()
{
    m_rangeHeld = false;
    // A media without a length has no range to place (its handles stand for nothing).
    if (m_length <= 0)
        return;
    const qint64 end = m_ui.rangeSlider->GetSliderMaxPos();
    qint64 start = m_ui.rangeSlider->GetSliderMinPos();
    if (start > end) {
        start = end;
        m_ui.rangeSlider->SetSliderMinPos(start);
    }
    SeekTo(start);
    // The casts to int lose nothing of the length, as SlotMediaStarted accepts none above the
    // largest 32-bit value.
    emit SignalTrimPosChanged(int(start), int(end), int(m_length));
}

// The mirror of the start handle's slot: here the end is the value that gives way when the two are
// out of order.
void VideoBox::SlotSliderMaxHanderReleased()
{
    m_rangeHeld = false;
    if (m_length <= 0)
        return;
    const qint64 start = m_ui.rangeSlider->GetSliderMinPos();
    qint64 end = m_ui.rangeSlider->GetSliderMaxPos();
    if (end < start) {
        end = start;
        m_ui.rangeSlider->SetSliderMaxPos(end);
    }
    // Shows the picture at the new end. The current handle now stands on the end, so the next
    // press of play begins at the range's start.
    SeekTo(end);
    emit SignalTrimPosChanged(int(start), int(end), int(m_length));
}

// Moves the engine and both sliders together, whichever slider is on show, so that they agree
// after a change of slider type.
void VideoBox::SeekTo(qint64 ms)
{
    if (!m_engine)
        return;
    m_engine->seekMediaPos(ms);
    // A paused engine reports no position, so the current handle goes where the seek went;
    // play then starts from the handle the user sees.
    m_ui.posSlider->SetSliderPos(ms);
    m_ui.rangeSlider->SetSliderCurrentPos(ms);
    UpdateDurationText();
}

// Turns the slider's 0 to 100 into the engine's 0.0 to 1.0, so 50 becomes 0.5, and checks the
// volume button at 0.
void VideoBox::SlotVolumeChanged(int nVolume)
{
    if (!m_engine)
        return;
    if (nVolume < 1) {
        m_ui.volumeButton->setChecked(true);
        m_engine->setMediaVolume(0);
    } else {
        m_ui.volumeButton->setChecked(false);
        m_engine->setMediaVolume(nVolume / 100.0);
    }
}

void VideoBox::SlotVolumeUp()
{
    // The slider holds the value within its range, so 98 goes to 100. Its valueChanged signal then
    // sets the engine's volume through SlotVolumeChanged; at the limit nothing changes and no
    // signal is sent.
    m_ui.volumeSlider->setValue(m_ui.volumeSlider->value() + 5);
}

void VideoBox::SlotVolumeDown()
{
    m_ui.volumeSlider->setValue(m_ui.volumeSlider->value() - 5);
}

// Brings the whole box in line with the media that has just started: page, length, handles, labels
// and properties. Play is then paused again by a short timer, so an opened file comes to rest
// instead of playing on.
void VideoBox::SlotMediaStarted()
{
    if (!m_engine)
        return;
    const bool video = m_engine->isVideo();
    m_ui.pageStack->setCurrentIndex(video ? Page_Video : Page_Audio);
    m_ui.captureButton->setVisible(video);

    const qint64 length = m_engine->mediaStopPos();
    // A length below 1 ms, or too large for the 32-bit values the signals carry, counts as unknown
    // and is stored as -1.
    m_length = (length >= 1 && length <= std::numeric_limits<qint32>::max()) ? length : -1;
    UpdatePlayState(true);
    m_ui.posSlider->SetSliderPos(0);
    m_ui.posSlider->SetMaxValue(m_length);
    m_ui.rangeSlider->SetMaxValue(m_length);

    qint64 start = 0;
    qint64 end = m_length;
    if (m_trimSpan > 0 && m_length > 0) {
        // A fixed span begins at the wanted position but is pushed back when it would pass the
        // end. With a span of 10000, a length of 60000 and a start at 55000, the end becomes 60000
        // and the start 50000. In a media of 6000 ms the span shrinks to 0 to 6000.
        const qint64 s = m_startPos > 0 ? qBound<qint64>(0, m_startPos, m_length) : 0;
        end = qMin(s + m_trimSpan, m_length);
        start = qMax<qint64>(end - m_trimSpan, 0);
    }
    m_ui.rangeSlider->SetSliderMinPos(start);
    m_ui.rangeSlider->SetSliderMaxPos(end);
    m_ui.rangeSlider->SetSliderCurrentPos(start);
    UpdateDurationText();

    m_engine->setMediaVolume(m_ui.volumeSlider->value() / 100.0);

    // The engine's facts are extended by the range as it was placed, so a receiver of
    // SignalMediaProperty can show the same span as the handles.
    QVariantMap map = m_engine->getMediaInfoMap();
    map.insert(QStringLiteral("is_video"), video);
    map.insert(QStringLiteral("video_size"), m_engine->getVideoSize());
    map.insert(QStringLiteral("trim_start_ms"), start);
    map.insert(QStringLiteral("trim_end_ms"), end);
    UpdateMediaProperty(map);
    emit SignalMediaProperty(map);

    // An export that started while the file was opening has the machine to itself.
    m_heldSeek = -1;
    if (m_exportHold)
        m_engine->PauseMediaPlay(true);
    // Play runs for 200 ms before the pause, or is paused at the next turn of the event loop
    // during an export. The timer is bound to the box and does not fire once the box is gone.
    QTimer::singleShot(m_exportHold ? 0 : 200, this, [this, start] {
        if (!m_engine)
            return;
        m_engine->PauseMediaPlay(true);
        if (m_startPos > 0) {
            // The inner qMax keeps the upper bound from falling below the lower one when the
            // length is -1; with a start of 0, the position then becomes 0.
            const qint64 at = qBound(start, m_startPos, qMax(start, m_length));
            // The hold is read when the timer fires, so an export that began during the 200 ms
            // counts too. The seek then waits in m_heldSeek until HoldForExport releases it.
            if (m_exportHold)
                m_heldSeek = at;
            else
                m_engine->seekMediaPos(at);
        }
        m_startPos = 0;
    });
}

// The common end of a stop, a finished media and an error. Going to the empty page does more than
// blank the picture: the play, step and snapshot slots test for that page and do nothing without a
// file.
void VideoBox::ResetView()
{
    m_ui.playButton->setChecked(false);
    m_ui.posSlider->SetSliderPos(0);
    m_ui.rangeSlider->SetSliderCurrentPos(0);
    m_ui.posLabel->setText(QStringLiteral("00:00:00"));
    m_ui.lengthLabel->setText(QStringLiteral("00:00:00"));
    m_ui.pageStack->setCurrentIndex(Page_Empty);
    for (QWidget* w : {static_cast<QWidget*>(m_ui.posSlider), static_cast<QWidget*>(m_ui.rangeSlider),
                       static_cast<QWidget*>(m_ui.lengthLabel)})
        w->setToolTip(QString());
}

void VideoBox::SlotMediaStopped()
{
    ResetView();
}

void VideoBox::SlotMediaEnd()
{
    ResetView();
}

void VideoBox::SlotMediaError()
{
    ResetView();
}

void VideoBox::SlotMediaPaused(bool paused)
{
    UpdatePlayState(!paused);
}

void VideoBox::SlotMediaPlaying()
{
    UpdatePlayState(true);
}

void VideoBox::SlotMediaStopPosChanged(int nLength)
{
    m_ui.posSlider->SetMaxValue(nLength);
    UpdateDurationText();
}

void VideoBox::SlotMediaCaptureSaved(const QString& path)
{
    if (currentPage() == Page_Video)
        PopupTipWidget(path);
}

// The engine reports progress by two signals, and both end in FollowPosition. Each has a guard of
// its own, so a pause set off by one does not hold back the other.
void VideoBox::SlotMediaPositionChanged(qint64 nPos)
{
    FollowPosition(nPos, m_positionGuard);
}

void VideoBox::SlotMediaTimeChanged(int nPos)
{
    FollowPosition(nPos, m_timeGuard);
}

// Moves the handles the user is not holding and pauses playback at the end of the range. The guard
// belongs to the calling slot and must be a member, because the timer below writes to it after
// this call has returned.
void VideoBox::FollowPosition(qint64 pos, bool& guard)
{
    if (!m_posHeld)
        m_ui.posSlider->SetSliderPos(pos);
    if (!m_rangeHeld)
        m_ui.rangeSlider->SetSliderCurrentPos(pos);
    UpdateDurationText();
    // Stops at the end of the range; with no known length there is no range end to stop at.
    if (!m_ui.playButton->isChecked() || m_length <= 0)
        return;
    const qint64 end = m_ui.rangeSlider->GetSliderMaxPos();
    // Reports come in steps and may jump over the exact end, so the last second counts as reached:
    // with the end at 10000, a report of 9001 stops playback and one of 9000 does not.
    if ((qAbs(end - pos) < 1000 || pos >= end) && !guard) {
        guard = true;
        if (m_engine)
            m_engine->PauseMediaPlay(true);
        // For one second after the pause, further reports near the end do not pause again. The box
        // as the timer's context keeps the reference from being used after the box is destroyed.
        QTimer::singleShot(1000, this, [&guard] { guard = false; });
    }
}

// Takes a start typed into a time box: 00:01:05 is 65 seconds from midnight, so 65000 ms, held
// within a known length. This slot sends no SignalTrimPosChanged; the handle slots do that.
void VideoBox::SlotStartTimeChanged(const QTime& time)
{
    qint64 ms = qint64(QTime(0, 0).secsTo(time)) * 1000;
    if (m_length > 0)
        ms = qBound<qint64>(0, ms, m_length);
    m_ui.rangeSlider->SetSliderMinPos(ms);
    SeekTo(ms);
    if (m_engine)
        m_engine->PauseMediaPlay(true);
}

void VideoBox::SlotEndTimeChanged(const QTime& time)
{
    qint64 ms = qint64(QTime(0, 0).secsTo(time)) * 1000;
    // The boxes count whole seconds: the media's last second stands for its very end.
    if (m_length > 0 && ms / 1000 >= m_length / 1000)
        ms = m_length;
    m_ui.rangeSlider->SetSliderMaxPos(ms);
    SeekTo(ms);
    if (m_engine)
        m_engine->PauseMediaPlay(true);
}

void VideoBox::UpdateMediaProperty(const QVariantMap& map)
{
    // A network address is shown whole, as the playlist shows it: without its user name,
    // password and query.
    const QString path = map.value(QStringLiteral("file_path")).toString();
    const bool remote = path.contains(QLatin1String("://")) && ZvUtils::ZvFilePath::IsUrl(path)
                        && !QUrl(path.trimmed(), QUrl::TolerantMode).isLocalFile();
    m_ui.fileLabel->setText(remote ? ZvUtils::ZvFilePath::RedactUrl(path) : QFileInfo(path).fileName());
    // Only facts the engine knows: a count it could not read ("0 kbps" of a stream whose
    // container states no rate, "0 Hz" of a file without sound) is left out, and so is the line
    // of a kind of stream the file does not have.
    const auto line = [&map](std::initializer_list<const char*> keys) {
        QStringList facts;
        for (const char* key : keys) {
            const QString text = map.value(QLatin1String(key)).toString().trimmed();
            bool number = false;
            // Only the first word is tested: "0 kbps" is a number of 0 and is dropped, "29.97 fps"
            // is kept, and a codec name is kept because it is no number.
            const double value = text.section(QLatin1Char(' '), 0, 0).toDouble(&number);
            if (!text.isEmpty() && !(number && value <= 0))
                facts << text;
        }
        return facts.join(QStringLiteral(" \u00B7 "));
    };
    const bool video = map.value(QStringLiteral("is_video")).toBool();
    const QString videoFacts =
        video ? line({"video_codec", "video_bit_rate", "video_frame_rate", "video_resolution"}) : QString();
    // The codec decides whether there is a sound line at all; without one, a bit rate or sample
    // rate in the map is not shown.
    const QString audioFacts = map.value(QStringLiteral("audio_codec")).toString().trimmed().isEmpty()
                                   ? QString()
                                   : line({"audio_codec", "audio_bit_rate", "audio_sample_rate"});
    m_ui.videoLabel->setText(videoFacts);
    m_ui.audioLabel->setText(audioFacts);
    for (QLabel* w : {m_ui.videoIcon, m_ui.videoLabel})
        w->setVisible(!videoFacts.isEmpty());
    for (QLabel* w : {m_ui.audioIcon, m_ui.audioLabel})
        w->setVisible(!audioFacts.isEmpty());
}

void VideoBox::UpdateDurationText()
{
    // Read from the position slider, so the sliders have to be set before this is called, as
    // SeekTo and FollowPosition do.
    m_ui.posLabel->setText(ZvUtils::ZvFilePath::FormatTimeMs(m_ui.posSlider->GetSliderPos()));
    // A media open without a known length shows none (not one of 0).
    const bool unknown = currentPage() != Page_Empty && m_length <= 0;
    m_ui.lengthLabel->setText(unknown ? QStringLiteral("--:--:--")
                                      : ZvUtils::ZvFilePath::FormatTimeMs(m_length));
    const QString tip = unknown ? ToolText("This media states no length, so the bar cannot place it.") : QString();
    for (QWidget* w : {static_cast<QWidget*>(m_ui.posSlider), static_cast<QWidget*>(m_ui.rangeSlider),
                       static_cast<QWidget*>(m_ui.lengthLabel)})
        w->setToolTip(tip);
}

void VideoBox::UpdatePlayState(bool playing)
{
    // setChecked sends no clicked signal, so showing the engine's state here does not run
    // SlotClickedPlay and command the engine again.
    m_ui.playButton->setChecked(playing);
    m_ui.playButton->setToolTip(playing ? ToolText("Pause") : ToolText("Play"));
}

void VideoBox::PopupTipWidget(const QString& path)
{
    if (path.isEmpty())
        return;
    auto* tip = new ZvWidgets::ZvTipWidget(this);
    tip->setObjectName(QStringLiteral("snapshot_tip"));
    tip->SetText(ToolText("Snapshot saved to:"));
    const QString folder = QFileInfo(path).absolutePath();
    // Shortened in the middle to 250 pixels, which keeps both the start of the path and its last
    // folder readable. The link itself uses the full path, copied into the handler.
    tip->SetLinkText(QFontMetrics(tip->font()).elidedText(folder, Qt::ElideMiddle, 250), QString());
    connect(tip, &ZvWidgets::ZvTipWidget::SignalClickedLeftLink, this,
            [path] { ZvUtils::ZvFilePath::OpenFolderAndSelectFile(path); });
    tip->show();
    tip->move(0, m_ui.pageStack->height() - 48);
    tip->StartShowAnimation();
}

// Creates the overlay at the first call; later calls reuse it and bring it up to date with the
// current media.
void VideoBox::SlotAddCropFrame()
{
    if (!m_mask) {
        m_mask = new VideoMask(m_ui.pageStack);
        m_mask->setObjectName(QStringLiteral("video_mask"));
        connect(m_mask, SIGNAL(SignalCropFrameChanged()), this, SLOT(SlotCropFrameChanged()));
        // The stack raises the page it shows; the overlay stays on top of every page, and
        // follows the stack's size whatever changed it.
        connect(m_ui.pageStack, &QStackedWidget::currentChanged, m_mask, &QWidget::raise);
        m_ui.pageStack->installEventFilter(this);
        m_mask->show();
    }
    // The size and the pixel aspect go in first, since UpdateCropFramePos places the overlay by
    // the shown size it asks the mask for.
    m_mask->SetVideoSize(m_engine ? m_engine->getVideoSize() : QSize(-1, -1));
    m_mask->SetPixelAspect(m_pixelAspect);
    UpdateCropFramePos();
    m_mask->raise();
    m_mask->AddCropFrame();
}

// Lays the overlay exactly over the picture, without the bars around it, so the crop frame is
// drawn in the picture's own area.
void VideoBox::UpdateCropFramePos()
{
    if (!m_mask)
        return;
    const QSize page = m_ui.pageStack->size();
    // The engines draw the picture at its shown shape (a 720 x 480 DVD picture at 16:9).
    const QSize picture = m_mask->ShownSize();
    if (picture.width() <= 0 || picture.height() <= 0) {
        // Without a usable picture size the overlay covers the whole page.
        m_mask->setGeometry(0, 0, page.width(), page.height());
        return;
    }
    // A shown size of 1920 x 1080 in a page of 800 x 600 becomes 800 x 450, placed at 0, 75 with
    // equal bars above and below.
    const QSize shown = picture.scaled(page, Qt::KeepAspectRatio);
    m_mask->setGeometry((page.width() - shown.width()) / 2, (page.height() - shown.height()) / 2, shown.width(),
                        shown.height());
}

void VideoBox::SetPixelAspect(const QSize& aspect)
{
    // Kept even when there is no overlay yet; SlotAddCropFrame passes it on when it makes one.
    m_pixelAspect = aspect;
    if (!m_mask)
        return;
    m_mask->SetPixelAspect(aspect);
    UpdateCropFramePos();
}

void VideoBox::SlotCropFrameChanged()
{
    if (m_mask)
        emit SignalCropRectChanged(m_mask->GetCropFrameRect());
}

// Without an overlay the rectangle is dropped, not kept for later, so SlotAddCropFrame has to come
// first. The same holds for the ratio below.
void VideoBox::SlotSetCropRect(const QRect& rect)
{
    if (m_mask)
        m_mask->SetCropFrameRect(rect);
}

void VideoBox::SlotSetCropRatio(const QSize& sizeScale, bool bLock)
{
    if (m_mask)
        m_mask->SetCropFrameScale(sizeScale, bLock);
}

void VideoBox::resizeEvent(QResizeEvent* event)
{
    UpdateCropFramePos();
    QWidget::resizeEvent(event);
}

// The page stack can change its size while the box keeps its own, for example when a line of media
// facts is hidden; resizeEvent would miss that. The event is only watched and still goes on to the
// stack.
bool VideoBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui.pageStack && event->type() == QEvent::Resize)
        UpdateCropFramePos();
    return QWidget::eventFilter(watched, event);
}
