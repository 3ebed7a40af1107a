/*
 * Converts a media file to a chosen video or audio format by turning the settings panel into an
 * ffmpeg argument list. The format tables fill the two format lists, and picking a format or mode
 * refills the codec lists and resets the audio bit rate. The audio codec and bit rate lists serve
 * both modes, so they have to be refilled at each switch. GetHandleArguments reads the item data
 * of the lists, not their display text, and takes the picture size from OutputSize. BeforeExport
 * turns away odd custom sizes.
 */
#include "DecodeMediaTool.h"

#include "ToolText.h"
#include "ZvLineEdits.h"
#include "ZvWidgetUtils.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

using ZvTool::ToolText;

// Video containers: the format, then its video and its audio codecs as display/codec pairs.
const struct {
    // Shown in the list and, in lower case, used as the output file's suffix by GetOutputSuffix.
    const char* format;
    // The first pair is the default, since FillPairs leaves the first item current. The second
    // half of a pair goes to ffmpeg as the encoder name.
    const char* videoCodecs;
    const char* audioCodecs;
} kVideoFormats[] = {
    {"MP4", "H264,libx264,MPEG4,mpeg4", "AAC,aac,MP3,libmp3lame"},
    {"WMV", "WMV,wmv2", "WMA,wmav2"},
    {"AVI", "H264,libx264,MPEG4,mpeg4", "AAC,aac,MP3,libmp3lame,AC3,ac3"},
    {"MKV", "H264,libx264,MPEG4,mpeg4", "AAC,aac,MP3,libmp3lame"},
    {"MOV", "H264,libx264,MPEG4,mpeg4", "AAC,aac,MP3,libmp3lame,AC3,ac3"},
    {"FLV", "H264,libx264", "AAC,aac,MP3,libmp3lame"},
    {"MPEG", "H264,libx264,MPEG4,mpeg4", "MP3,libmp3lame,AC3,ac3"},
    {"ASF", "WMV,wmv2", "WMA,wmav2"},
    {"TS", "H264,libx264,MPEG2,mpeg2video", "AAC,aac,AC3,ac3"},
};

const struct {
    const char* format;
    const char* audioCodecs;
} kAudioFormats[] = {
    {"MP3", "MP3,libmp3lame"}, {"WAV", "PCM,pcm_s16le"}, {"AAC", "AAC,aac"},
    {"WMA", "WMA,wmav2"},      {"FLAC", "FLAC,flac"},    {"OGG", "OGG,libvorbis"},
    {"MP2", "MP2,mp2"},        {"M4A", "AAC,aac"},       {"AC3", "AC3,ac3"},
};

// These are positions, not values: the first two index the format tables and the last two the
// audio bit rate list, where 64 Kbps is entry 1 and 192 Kbps entry 3. Reordering a table or that
// list means changing them too.
constexpr int kMpegFormat = 6;
constexpr int kMp3Format = 0;
constexpr int kBitrate192 = 3;
constexpr int kBitrate64 = 1;

QComboBox* MakeList(QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setFixedSize(200, 28);
    list->setItemDelegate(new QStyledItemDelegate(list));
    return list;
}

// Fills a list from "display,data,display,data,..."; empty parts are kept.
void FillPairs(QComboBox* list, const QString& pairs)
{
    // Clearing drops the earlier choice, so after a refill the first pair is current again, even
    // if the new format also offers the codec chosen before.
    list->clear();
    const QStringList parts = pairs.split(QLatin1Char(','));
    // Steps by whole pairs; a last part without a partner is left out.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        list->addItem(parts.at(i), parts.at(i + 1));
}

QLineEdit* MakeSizeEdit(const QString& text, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QStringLiteral("line_edit"));
    edit->setFixedSize(72, 28);
    edit->setAlignment(Qt::AlignCenter);
    edit->setValidator(new ZvWidgets::ZvIntValidator(1, 4096, edit));
    edit->setEnabled(false);
    return edit;
}

QGridLayout* MakeGrid()
{
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->setContentsMargins(8, 0, 8, 0);
    grid->setColumnMinimumWidth(0, 1);
    return grid;
}

// A positive whole number typed into a size edit, or 0.
int SizeValue(const QLineEdit* edit)
{
    bool ok = false;
    const int n = edit->text().trimmed().toInt(&ok);
    // Empty text, other characters and numbers too large for an int also end up as 0, which
    // callers treat as nothing typed.
    return ok && n > 0 ? n : 0;
}

} // namespace

DecodeMediaTool::DecodeMediaTool(QWidget* parent)
    : BaseMediaTool(parent)
{
    // The widgets have to exist before InitConnect, which connects them without checking the
    // pointers.
    InitView(this);
    InitConnect();
    UpdateText();
    // The codec lists are still empty at this point; this call fills them for the starting format
    // and sets which controls are enabled.
    SlotFormatChanged();
}

int DecodeMediaTool::type() const
{
    return kTool_Decode;
}

void DecodeMediaTool::AddSettingOption(QWidget* parent, QVBoxLayout* layout)
{
    auto* format = new QLabel(ToolText("Output Format"), parent);
    format->setObjectName(QStringLiteral("label_bold"));
    layout->addWidget(format);

    auto* modes = MakeGrid();
    m_videoRadio = new QRadioButton(ToolText("Video"), parent);
    m_videoRadio->setFocusPolicy(Qt::NoFocus);
    m_videoRadio->setChecked(true);
    m_audioRadio = new QRadioButton(ToolText("Audio"), parent);
    m_audioRadio->setFocusPolicy(Qt::NoFocus);
    m_videoFormat = MakeList(parent);
    // Each video item carries a list of two strings, video codecs then audio codecs, and
    // SlotVideoOutputChanged relies on that order. Audio items carry one plain string.
    for (const auto& f : kVideoFormats) {
        m_videoFormat->addItem(QLatin1String(f.format),
                               QStringList{QLatin1String(f.videoCodecs), QLatin1String(f.audioCodecs)});
    }
    m_audioFormat = MakeList(parent);
    for (const auto& f : kAudioFormats)
        m_audioFormat->addItem(QLatin1String(f.format), QLatin1String(f.audioCodecs));
    m_audioFormat->setEnabled(false);
    modes->addWidget(m_videoRadio, 0, 0);
    modes->addWidget(m_videoFormat, 0, 1);
    modes->addWidget(m_audioRadio, 1, 0);
    modes->addWidget(m_audioFormat, 1, 1);
    layout->addLayout(modes);

    auto* advanced = new QLabel(ToolText("Advanced Settings"), parent);
    advanced->setObjectName(QStringLiteral("label_bold"));
    layout->addWidget(advanced);

    m_videoCodec = MakeList(parent);
    m_videoBitrate = MakeList(parent);
    // The item data is written the way ffmpeg reads a rate, so "512 Kbps" carries "512k" and goes
    // into the arguments unchanged.
    for (const char* v : {"384", "512", "768", "1024", "1536", "2048", "4098", "6140", "8184"})
        m_videoBitrate->addItem(QLatin1String(v) + QStringLiteral(" Kbps"), QLatin1String(v) + QLatin1Char('k'));
    m_videoBitrate->setCurrentIndex(1);
    m_frameRate = MakeList(parent);
    for (const char* v : {"15", "24", "25", "30", "50", "60", "120"})
        m_frameRate->addItem(QLatin1String(v) + QStringLiteral(" fps"), QLatin1String(v));
    m_frameRate->setCurrentIndex(3);
    // The item data tells the cases apart: an empty string keeps the picture's size, "custom"
    // reads the two edits, and anything else is a width and height joined by x. OutputSize and
    // SlotResolutionChanged both depend on this.
    m_resolution = MakeList(parent);
    m_resolution->addItem(ToolText("Original"), QString());
    m_resolution->addItem(QStringLiteral("360P"), QStringLiteral("640x360"));
    m_resolution->addItem(QStringLiteral("480P"), QStringLiteral("854x480"));
    m_resolution->addItem(QStringLiteral("1080P"), QStringLiteral("1920x1080"));
    m_resolution->addItem(QStringLiteral("4K"), QStringLiteral("3840x2160"));
    m_resolution->addItem(ToolText("Custom"), QStringLiteral("custom"));
    m_resolution->setCurrentIndex(0);

    auto* strip = new QWidget(parent);
    strip->setFixedWidth(200);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setSpacing(4);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    // Starting numbers that stand until SlotResolutionChanged has a real size to show.
    m_widthEdit = MakeSizeEdit(QStringLiteral("1920"), strip);
    m_heightEdit = MakeSizeEdit(QStringLiteral("1080"), strip);
    m_lockButton = new QPushButton(strip);
    m_lockButton->setObjectName(QStringLiteral("button_lock"));
    m_lockButton->setFixedSize(24, 24);
    m_lockButton->setFocusPolicy(Qt::NoFocus);
    m_lockButton->setCheckable(true);
    m_lockButton->setEnabled(false);
    stripLayout->addWidget(m_widthEdit);
    stripLayout->addWidget(m_lockButton);
    stripLayout->addWidget(m_heightEdit);

    m_audioCodec = MakeList(parent);
    m_audioBitrate = MakeList(parent);
    for (const char* v : {"32", "64", "128", "192", "256", "320"})
        m_audioBitrate->addItem(QLatin1String(v) + QStringLiteral(" Kbps"), QLatin1String(v) + QLatin1Char('k'));
    m_audioBitrate->setCurrentIndex(kBitrate192);

    auto* grid = MakeGrid();
    // A row without text leaves its first column empty, as for the size edits that belong to the
    // Resolution row above them.
    auto addRow = [&](int row, const char* text, QWidget* control) {
        if (text) {
            auto* label = new QLabel(ToolText(text), parent);
            label->setObjectName(QStringLiteral("label_text"));
            grid->addWidget(label, row, 0);
        }
        grid->addWidget(control, row, 1);
    };
    addRow(0, "Video Codec", m_videoCodec);
    addRow(1, "Video Bitrate", m_videoBitrate);
    addRow(2, "Frame Rate", m_frameRate);
    addRow(3, "Resolution", m_resolution);
    addRow(4, nullptr, strip);
    addRow(5, "Audio Codec", m_audioCodec);
    addRow(6, "Audio Bitrate", m_audioBitrate);
    layout->addLayout(grid);
}

void DecodeMediaTool::InitConnect()
{
    m_modeGroup = new QButtonGroup(this);
    // The exclusive group makes checking one radio uncheck the other, which lets the rest of the
    // code test a single radio to learn the mode.
    m_modeGroup->setExclusive(true);
    m_modeGroup->addButton(m_videoRadio, 0);
    m_modeGroup->addButton(m_audioRadio, 1);
    connect(m_videoRadio, SIGNAL(clicked()), this, SLOT(SlotFormatChanged()));
    connect(m_audioRadio, SIGNAL(clicked()), this, SLOT(SlotFormatChanged()));
    // Unlike clicked(), this signal also fires when code changes the index. The starting indexes
    // were set before the connection, so they did not run the slots.
    connect(m_videoFormat, SIGNAL(currentIndexChanged(int)), this, SLOT(SlotVideoOutputChanged(int)));
    connect(m_audioFormat, SIGNAL(currentIndexChanged(int)), this, SLOT(SlotAudioOutputChanged(int)));
    connect(m_resolution, SIGNAL(currentIndexChanged(int)), this, SLOT(SlotResolutionChanged(int)));
    connect(m_lockButton, SIGNAL(clicked()), this, SLOT(SlotLockClicked()));
    connect(m_widthEdit, SIGNAL(textChanged(const QString&)), this, SLOT(SlotSizeChanged(const QString&)));
    connect(m_heightEdit, SIGNAL(textChanged(const QString&)), this, SLOT(SlotSizeChanged(const QString&)));
}

void DecodeMediaTool::SetMediaProperty(const QVariantMap& map)
{
    BaseMediaTool::SetMediaProperty(map);
    // Kept as a fallback for SlotResolutionChanged when the media facts hold no picture size.
    m_sourceSize = map.value(QStringLiteral("video_size")).toSize();
    // What the file holds decides, where it was read: a sound-only file may carry a video name.
    const bool video = mediaFacts().probed ? mediaFacts().hasVideo : map.value(QStringLiteral("is_video")).toBool();
    if (video)
        m_videoRadio->setChecked(true);
    else
        m_audioRadio->setChecked(true);
    // Without a picture the video mode cannot be chosen, which leaves audio as the one mode.
    m_videoRadio->setEnabled(video);
    // Checking a radio from code emits no clicked(), so the lists follow one pass later.
    QMetaObject::invokeMethod(this, "SlotFormatChanged", Qt::QueuedConnection);
}

QString DecodeMediaTool::GetOutputSuffix(const QString&) const
{
    // The chosen format alone decides the suffix, whatever the input had: "MPEG" becomes "mpeg".
    const QComboBox* list = m_audioRadio->isChecked() ? m_audioFormat : m_videoFormat;
    return list->currentText().toLower();
}

QString DecodeMediaTool::GetOutputBaseName() const
{
    return QStringLiteral("Convert");
}

QString DecodeMediaTool::OutputSize() const
{
    const QString size = m_resolution->currentData().toString();
    // An empty result means that the picture keeps its size, and GetHandleArguments then leaves
    // out -s.
    if (size.isEmpty())
        return size;
    if (size != QLatin1String("custom")) {
        // A fixed size names the picture's short side; the long side follows the picture's
        // shape (upright, as ffmpeg writes it), so portrait and square pictures keep theirs.
        const QStringList parts = size.split(QLatin1Char('x'));
        const QSize picture = mediaFacts().videoSize;
        // With no known picture shape, the entry's own landscape size is used as it stands.
        if (parts.size() != 2 || !mediaFacts().hasVideo || picture.isEmpty())
            return size;
        const int shortSide = qMin(parts.at(0).toInt(), parts.at(1).toInt());
        const bool portrait = picture.height() > picture.width();
        // a is the picture's long side and b its short one. For 480P and a 1920x1080 picture, (480
        // * 1920 + 1080) / 2160 is 427, doubled to 854, which gives 854x480; a 1080x1920 picture
        // gives 480x854. Adding b before dividing by 2 * b rounds to the nearest even number, and
        // the 64-bit a and b keep the product from overflowing.
        const qint64 a = portrait ? picture.height() : picture.width();
        const qint64 b = portrait ? picture.width() : picture.height();
        // The long side rounded to the nearest even number.
        const int longSide = qMax<qint64>(2, ((shortSide * a + b) / (2 * b)) * 2);
        return portrait ? QStringLiteral("%1x%2").arg(shortSide).arg(longSide)
                        : QStringLiteral("%1x%2").arg(longSide).arg(shortSide);
    }
    // 1919 goes down to 1918, while 1 becomes 2, because clearing its lowest bit would leave 0.
    const int w = SizeValue(m_widthEdit);
    const int h = SizeValue(m_heightEdit);
    if (w <= 0 || h <= 0)
        return QString(); // nothing usable typed: the picture keeps its size
    // The H.264 encoder takes even sizes only; odd ones go down to the next even number.
    return QStringLiteral("%1x%2").arg(qMax(2, w & ~1)).arg(qMax(2, h & ~1));
}

QStringList DecodeMediaTool::GetHandleArguments(const QString& input, const QString& output, const QString&)
{
    QStringList args{QStringLiteral("-i"), input};
    if (m_audioRadio->isChecked()) {
        // A sound file's cover goes along into the formats that hold one.
        const ZvTool::MediaFacts& facts = mediaFacts();
        // ffmpeg treats a cover as a video stream, so -vn would drop it along with real video. It
        // is kept just for inputs that have no moving picture.
        const bool keepCover = facts.hasCover && !facts.hasVideo
                               && ZvTool::SuffixIn(m_audioFormat->currentText(), {"mp3", "m4a", "flac"});
        if (!keepCover)
            args << QStringLiteral("-vn");
    } else {
        args << QStringLiteral("-vcodec") << m_videoCodec->currentData().toString();
        args << QStringLiteral("-b:v") << m_videoBitrate->currentData().toString();
        // The chosen rate is a constant one in every container: without it, containers that
        // store each picture's own time (MKV, FLV) get the source's pictures at uneven steps.
        args << QStringLiteral("-r") << m_frameRate->currentData().toString() << QStringLiteral("-fps_mode")
             << QStringLiteral("cfr");
        // Without -s ffmpeg writes the picture at its source size.
        const QString size = OutputSize();
        if (!size.isEmpty())
            args << QStringLiteral("-s") << size;
    }
    // Applies to both modes, since the list holds the audio codecs of whichever format was filled
    // in last.
    const QString codec = m_audioCodec->currentData().toString();
    args << QStringLiteral("-acodec") << codec;
    // PCM's rate follows from its samples and FLAC is lossless, so a target bit rate has no
    // meaning for them.
    if (!codec.startsWith(QLatin1String("pcm")) && codec != QLatin1String("flac"))
        args << QStringLiteral("-b:a") << m_audioBitrate->currentData().toString();
    // ffmpeg applies options to the file that follows them, so the output has to stay last.
    args << output;
    return FitToEncoders(args);
}

bool DecodeMediaTool::BeforeExport()
{
    // Marks left by an earlier refused attempt are cleared before any return, so a corrected size
    // does not stay marked.
    ZvWidgets::ZvWidgetUtils::RefreshStyle(m_widthEdit, "error", false);
    ZvWidgets::ZvWidgetUtils::RefreshStyle(m_heightEdit, "error", false);
    if (m_audioRadio->isChecked() || m_resolution->currentData().toString() != QLatin1String("custom"))
        return true;
    // The video encoders take even sizes only: an odd side typed by the user is not changed
    // behind the user's back.
    const int w = SizeValue(m_widthEdit);
    const int h = SizeValue(m_heightEdit);
    // An empty or unusable side counts as 0 and passes this test; OutputSize then keeps the source
    // size. An odd side is refused even if the other one is empty.
    if ((w <= 0 || w % 2 == 0) && (h <= 0 || h % 2 == 0))
        return true;
    if (w % 2 != 0)
        ZvWidgets::ZvWidgetUtils::RefreshStyle(m_widthEdit, "error", true);
    if (h % 2 != 0)
        ZvWidgets::ZvWidgetUtils::RefreshStyle(m_heightEdit, "error", true);
    // The suggestion rounds as OutputSize does: 1921 x 1081 typed gives 1920 x 1080 in the
    // message.
    const auto even = [](int n) { return n <= 0 ? n : qMax(2, n & ~1); };
    Warn(ToolText("The width and the height must be even numbers. Enter an even size, such as %1 x %2.")
             .arg(even(w))
             .arg(even(h)));
    return false;
}

void DecodeMediaTool::UpdateText() {}

void DecodeMediaTool::UpdateStyle() {}

void DecodeMediaTool::SlotFormatChanged()
{
    const bool video = m_videoRadio->isChecked();
    m_videoFormat->setEnabled(video);
    m_audioFormat->setEnabled(!video);
    m_videoCodec->setEnabled(video);
    m_videoBitrate->setEnabled(video);
    m_frameRate->setEnabled(video);
    m_resolution->setEnabled(video);
    if (video) {
        // Called directly because switching the radio changes no list index, so no signal would
        // refill the shared audio codec list. This also puts the codecs and the audio bit rate
        // back to the format's defaults.
        SlotVideoOutputChanged(m_videoFormat->currentIndex());
        // Index 0 is "Original": the size edits stay off until the resolution is chosen again.
        SlotResolutionChanged(0);
    } else {
        SlotAudioOutputChanged(m_audioFormat->currentIndex());
        // The edits and the lock are separate widgets and do not go grey with the resolution list,
        // so they are switched off one by one.
        m_widthEdit->setEnabled(false);
        m_lockButton->setEnabled(false);
        m_heightEdit->setEnabled(false);
    }
}

void DecodeMediaTool::SlotVideoOutputChanged(int)
{
    // The index comes from the list and not from the argument. With no current item the data is
    // empty, and the size check below leaves the codec lists alone.
    const int index = m_videoFormat->currentIndex();
    const QStringList codecs = m_videoFormat->itemData(index).toStringList();
    if (codecs.size() != 2)
        return;
    FillPairs(m_videoCodec, codecs.at(0));
    FillPairs(m_audioCodec, codecs.at(1));
    // Any change of format overrides a bit rate chosen before: 192 Kbps for MPEG, 64 Kbps for the
    // others.
    m_audioBitrate->setCurrentIndex(index == kMpegFormat ? kBitrate192 : kBitrate64);
}

void DecodeMediaTool::SlotAudioOutputChanged(int)
{
    const int index = m_audioFormat->currentIndex();
    FillPairs(m_audioCodec, m_audioFormat->itemData(index).toString());
    // MP3 starts at 192 Kbps and the others at 64. For WAV and FLAC the value has no effect, as
    // GetHandleArguments leaves it out.
    m_audioBitrate->setCurrentIndex(index == kMp3Format ? kBitrate192 : kBitrate64);
}

void DecodeMediaTool::SlotResolutionChanged(int index)
{
    const QString size = m_resolution->itemData(index).toString();
    const bool custom = size == QLatin1String("custom");
    // OutputSize reads the current entry, so the edits are rewritten only if index is that entry.
    // SlotFormatChanged passes 0 whatever is selected, and the text then stays unless "Original"
    // is current.
    if (!custom && index == m_resolution->currentIndex()) {
        // The greyed edits show the size the choice gives: the input's own for "Original".
        // The upright picture: a portrait clip stored turned shows its height as the long side.
        const QSize upright = mediaFacts().hasVideo && !mediaFacts().videoSize.isEmpty() ? mediaFacts().videoSize
                                                                                        : m_sourceSize;
        // For "Original" the text is empty and splits into one part, not two, so the upright
        // source size is shown.
        const QStringList sides = OutputSize().split(QLatin1Char('x'));
        const QSize shown = sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : upright;
        if (shown.width() > 0 && shown.height() > 0) {
            // Without the blocks, setText would run SlotSizeChanged, and with the lock on, writing
            // one side would recompute the other.
            const QSignalBlocker widthBlocker(m_widthEdit);
            const QSignalBlocker heightBlocker(m_heightEdit);
            m_widthEdit->setText(QString::number(shown.width()));
            m_heightEdit->setText(QString::number(shown.height()));
        }
    }
    // Choosing "Custom" leaves the text alone, so typing starts from the size shown last, such as
    // 854 and 480 after 480P on a 1920x1080 picture.
    m_widthEdit->setEnabled(custom);
    m_heightEdit->setEnabled(custom);
    m_lockButton->setEnabled(custom);
}

void DecodeMediaTool::SlotLockClicked()
{
    if (!m_lockButton->isChecked())
        return;
    const int w = SizeValue(m_widthEdit);
    const int h = SizeValue(m_heightEdit);
    // The ratio is taken once, when the lock closes, so rounding in later edits does not build up
    // in it. Zero must not get in, since SlotSizeChanged divides by both numbers; if a side is
    // unusable, the earlier ratio stays.
    if (w > 0 && h > 0) {
        m_ratioWidth = w;
        m_ratioHeight = h;
    }
}

void DecodeMediaTool::SlotSizeChanged(const QString& text)
{
    if (!m_lockButton->isChecked())
        return;
    bool ok = false;
    // A 64-bit value keeps the multiplication by the ratio from overflowing an int.
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value <= 0)
        return; // half typed: the other side keeps its value
    // Without the blocks, the side written below would run this slot again and change the one
    // being typed: at 1920:1080, width 100 gives height 56, which would turn the width into 99.
    const QSignalBlocker blockWidth(m_widthEdit);
    const QSignalBlocker blockHeight(m_heightEdit);
    // At 1920:1080 a width of 1280 gives height 720. The division rounds down and can give an odd
    // side, as 1282 gives 721, which BeforeExport then refuses. sender() is set only during a
    // signal, so a direct call would take the text as a height.
    if (sender() == m_widthEdit)
        m_heightEdit->setText(QString::number(value * m_ratioHeight / m_ratioWidth));
    else
        m_widthEdit->setText(QString::number(value * m_ratioWidth / m_ratioHeight));
}
