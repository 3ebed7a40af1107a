/*
 * Turns a span of a video into a looping GIF with a single ffmpeg filter graph. The settings
 * widgets are the working state: SetMediaProperty and UpdateTrimPos write the span into the time
 * boxes, m_crop holds the crop, and GetHandleArguments reads them back for the export.
 * BeforeExport has to agree first, because the arguments are built without a check for an empty
 * span. Spans are counted in whole seconds, except for a clip shorter than one second, whose exact
 * length is kept in m_clipMs.
 */
#include "GifMediaTool.h"

#include "ToolMedia.h"
#include "ToolText.h"
#include "TrimTimeBoxes.h"
#include "CropSettingBlock.h"
#include "ZvLineEdits.h"
#include "ZvMessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

using ZvTool::MakeTimeBox;
using ZvTool::Seconds;
using ZvTool::ShowSpan;
using ZvTool::ToolText;

// Counts from midnight, so 00:01:30 gives 90. An invalid time gives 0, as secsTo does for one.
int SecondsOf(const QTime& time)
{
    return QTime(0, 0).secsTo(time);
}

// Milliseconds as ffmpeg reads seconds: "540", "0.600".
QString SecondsText(qint64 ms)
{
    // QString::number ignores the user's locale, so the separator stays a dot; a comma would end
    // the filter inside the graph.
    return ms % 1000 == 0 ? QString::number(ms / 1000) : QString::number(double(ms) / 1000.0, 'f', 3);
}

// Each entry pairs a text to translate with the value the export reads through currentData(), so
// texts can change freely. `current` is a position in the list and has to follow if entries are
// reordered.
QComboBox* MakeList(QWidget* parent, const QList<QPair<const char*, QVariant>>& entries, int current)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("combo_option"));
    list->setFixedSize(204, 28);
    // With this delegate the entries of the drop-down follow style sheet rules for items, which
    // the combo box's default one may ignore.
    list->setItemDelegate(new QStyledItemDelegate(list));
    for (const auto& entry : entries)
        list->addItem(ToolText(entry.first), entry.second);
    list->setCurrentIndex(current);
    return list;
}

QGridLayout* MakeGrid()
{
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->setContentsMargins(8, 0, 8, 0);
    return grid;
}

QLabel* MakeLabel(QWidget* parent, const char* text, const char* name)
{
    auto* label = new QLabel(ToolText(text), parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

// The order matters: AddSettingOption calls m_crop->Build, so the block has to exist before the
// view is built, and InitConnect needs the boxes and lists that the view creates.
GifMediaTool::GifMediaTool(QWidget* parent)
    : BaseMediaTool(parent)
{
    m_crop = new CropSettingBlock(this);
    InitView(this);
    InitConnect();
    UpdateText();
}

int GifMediaTool::type() const
{
    return kTool_Gif;
}

void GifMediaTool::AddSettingOption(QWidget* parent, QVBoxLayout* layout)
{
    layout->addWidget(MakeLabel(parent, QT_TRANSLATE_NOOP("ToolTranslate", "Settings"), "label_bold"));
    QGridLayout* times = MakeGrid();
    m_startBox = MakeTimeBox(parent);
    m_endBox = MakeTimeBox(parent);
    m_durationBox = ZvTool::MakeDurationBox(parent);
    // QT_TRANSLATE_NOOP only marks the texts for the translation files; MakeLabel translates them.
    // The names and the boxes below are matched by index, so both arrays must keep the same order.
    const char* timeNames[] = {QT_TRANSLATE_NOOP("ToolTranslate", "Start"), QT_TRANSLATE_NOOP("ToolTranslate", "End"),
                               QT_TRANSLATE_NOOP("ToolTranslate", "Duration")};
    ZvWidgets::ZvTimeBox* boxes[] = {m_startBox, m_endBox, m_durationBox};
    for (int row = 0; row < 3; ++row) {
        times->addWidget(MakeLabel(parent, timeNames[row], "label_text"), row, 0);
        times->addWidget(boxes[row], row, 1);
    }
    layout->addLayout(times);

    layout->addWidget(MakeLabel(parent, QT_TRANSLATE_NOOP("ToolTranslate", "Advanced Settings"), "label_bold"));
    QGridLayout* options = MakeGrid();
    // The last argument picks the starting entry, counted from 0: 480 lines here, then 15 frames a
    // second and forward play in the next two lists.
    m_resolutionList = MakeList(parent, {{QT_TRANSLATE_NOOP("ToolTranslate", "270P (Small)"), 270}, {QT_TRANSLATE_NOOP("ToolTranslate", "480P (Medium)"), 480}, {QT_TRANSLATE_NOOP("ToolTranslate", "720P (Large)"), 720}}, 1);
    m_frameRateList = MakeList(
        parent, {{QT_TRANSLATE_NOOP("ToolTranslate", "10 FPS (Space-saving)"), 10}, {QT_TRANSLATE_NOOP("ToolTranslate", "15 FPS (Standard)"), 15}, {QT_TRANSLATE_NOOP("ToolTranslate", "24 FPS (Ultra-smooth)"), 24}}, 1);
    m_orderList = MakeList(parent, {{QT_TRANSLATE_NOOP("ToolTranslate", "Forward"), false}, {QT_TRANSLATE_NOOP("ToolTranslate", "Reverse"), true}}, 0);
    const char* optionNames[] = {QT_TRANSLATE_NOOP("ToolTranslate", "Resolution"),
                                 QT_TRANSLATE_NOOP("ToolTranslate", "Frame Rate"),
                                 QT_TRANSLATE_NOOP("ToolTranslate", "Playback Order")};
    QComboBox* lists[] = {m_resolutionList, m_frameRateList, m_orderList};
    for (int row = 0; row < 3; ++row) {
        options->addWidget(MakeLabel(parent, optionNames[row], "label_text"), row, 0);
        options->addWidget(lists[row], row, 1);
    }
    layout->addLayout(options);

    layout->addWidget(MakeLabel(parent, QT_TRANSLATE_NOOP("ToolTranslate", "Crop Settings"), "label_bold"));
    QGridLayout* crop = MakeGrid();
    m_crop->Build(parent, crop);
    layout->addLayout(crop);
}

// String-based connections are checked at run time, so a renamed signal or slot still compiles and
// merely stops working with a warning.
void GifMediaTool::InitConnect()
{
    ZvTool::LinkSpan(m_startBox, m_endBox);
    connect(m_startBox, SIGNAL(timeChanged(const QTime&)), this, SIGNAL(SignalStartTimeChanged(const QTime&)));
    connect(m_startBox, SIGNAL(timeChanged(const QTime&)), this, SLOT(SlotTrimDurationChanged()));
    connect(m_endBox, SIGNAL(timeChanged(const QTime&)), this, SIGNAL(SignalEndTimeChanged(const QTime&)));
    connect(m_endBox, SIGNAL(timeChanged(const QTime&)), this, SLOT(SlotTrimDurationChanged()));
    connect(m_crop->ratioList(), SIGNAL(currentIndexChanged(int)), this, SLOT(SlotRatioChanged(int)));
    // The spin boxes share one slot, which tells them apart by sender().
    for (QSpinBox* spin : {m_crop->xSpin(), m_crop->ySpin(), m_crop->widthSpin(), m_crop->heightSpin()})
        connect(spin, SIGNAL(valueChanged(int)), this, SLOT(SlotCropValueChanged()));
    connect(m_crop->resetButton(), SIGNAL(clicked()), this, SLOT(SlotClickedReset()));
    connect(m_crop->rotateButton(), SIGNAL(clicked()), this, SLOT(SlotClickedRotate()));
    connect(m_crop, SIGNAL(SignalCropRectChanged(const QRect&)), this, SIGNAL(SignalCropRectChanged(const QRect&)));
    connect(m_crop, SIGNAL(SignalCropRatioChanged(const QSize&, bool)), this,
            SIGNAL(SignalCropRatioChanged(const QSize&, bool)));
}

// Media lengths in the map are in seconds but trim positions in milliseconds, so the latter are
// divided down. With a duration of 12 and no trim end, the span runs from 0 to 5; with a duration
// of 3 it ends at 3. Negative values count as 0.
void GifMediaTool::SetMediaProperty(const QVariantMap& map)
{
    m_crop->SetVideoSize(map.value(QStringLiteral("video_size")).toSize());

    const qint64 d = qMax<qint64>(0, map.value(QStringLiteral("duration")).toLongLong());
    const qint64 s = qMax<qint64>(0, map.value(QStringLiteral("trim_start_ms")).toLongLong() / 1000);
    const qint64 e = map.contains(QStringLiteral("trim_end_ms"))
                         ? qMax<qint64>(0, map.value(QStringLiteral("trim_end_ms")).toLongLong() / 1000)
                         : qMin<qint64>(d, 5);
    ShowSpan(m_startBox, m_endBox, s, e, d);
    m_durationBox->setTime(Seconds(e > s ? e - s : 0));

    // The base class takes the map before SpanUnknown() and mediaFacts() are asked below, so that
    // they answer for this media and not the one before.
    BaseMediaTool::SetMediaProperty(map);
    // No span can be chosen in a media of no stated length (the notice above says why).
    m_startBox->setEnabled(!SpanUnknown());
    m_endBox->setEnabled(!SpanUnknown());
    // Without probed facts the trim end stands in for the length; -1, when that is absent too,
    // keeps IsShortClip false.
    m_clipMs = mediaFacts().probed ? mediaFacts().durationMs
                                   : map.value(QStringLiteral("trim_end_ms"), -1).toLongLong();
    emit SignalAddCropFrame();
    // animateClick releases the button 100 ms later from the event loop, so the crop reset runs
    // after this method has returned.
    m_crop->resetButton()->animateClick(100);
    SetUnsavedChanges(false);
}

bool GifMediaTool::NeedsSpan() const
{
    return true;
}

// Fractions of a second are cut off, so 2900 ms shows as 2. The export reads the boxes, not these
// arguments, and works with the cut values.
void GifMediaTool::UpdateTrimPos(const int& startMs, const int& endMs, const int& maxMs)
{
    const int start = startMs / 1000;
    const int end = endMs / 1000;
    const int max = maxMs / 1000;
    ShowSpan(m_startBox, m_endBox, start, end, max);
    m_durationBox->setTime(Seconds(qMax(0, (endMs - startMs) / 1000)));
    BaseMediaTool::UpdateTrimPos(startMs, endMs, maxMs);
}

// Recomputes the length after either box changes; an end before the start shows as zero, not as a
// negative time.
void GifMediaTool::SlotTrimDurationChanged()
{
    m_durationBox->setTime(Seconds(qMax(0, m_startBox->getTime().secsTo(m_endBox->getTime()))));
}

void GifMediaTool::UpdateCropRect(const QRect& rect)
{
    m_crop->SetCropSpinRect(rect);
}

QSize GifMediaTool::GetSelectedRatio() const
{
    return m_crop->GetSelectedRatio();
}

QRect GifMediaTool::CalcRatioRect(const QSize& ratio) const
{
    return m_crop->CalcRatioRect(ratio);
}

QRect GifMediaTool::SetCropSpinRect(const QRect& rect)
{
    return m_crop->SetCropSpinRect(rect);
}

// Relies on sender() to name the spin box that changed, so it has to be reached through a signal;
// in a plain call sender() would be null.
void GifMediaTool::SlotCropValueChanged()
{
    m_crop->CropValueChanged(sender());
}

void GifMediaTool::SlotRatioChanged(int)
{
    m_crop->RatioChanged();
}

void GifMediaTool::SlotClickedReset()
{
    m_crop->ClickedReset();
}

void GifMediaTool::SlotClickedRotate()
{
    m_crop->ClickedRotate();
}

// A clip of 600 ms shows 0 in both boxes and would look like an empty span. This tells it from a
// truly empty one, so that it can still be exported; from 1000 ms up the boxes can hold a span of
// their own.
bool GifMediaTool::IsShortClip() const
{
    return m_clipMs > 0 && m_clipMs < 1000 && SecondsOf(m_endBox->getTime()) <= SecondsOf(m_startBox->getTime());
}

// Must agree with the span GetHandleArguments cuts: the full clip when it is short, otherwise
// whole seconds, and 0 for an empty or reversed span.
qint64 GifMediaTool::GetExpectedDurationMs() const
{
    if (IsShortClip())
        return m_clipMs;
    const int seconds = m_startBox->getTime().secsTo(m_endBox->getTime());
    return seconds < 1 ? 0 : qint64(seconds) * 1000;
}

QString GifMediaTool::GetOutputSuffix(const QString&) const
{
    return QStringLiteral("gif");
}

QString GifMediaTool::GetOutputBaseName() const
{
    return QStringLiteral("GIF");
}

QStringList GifMediaTool::GetHandleArguments(const QString& input, const QString& output, const QString&)
{
    const QRect r = m_crop->CropRect();
    const ZvTool::MediaFacts& facts = mediaFacts();
    // a clip under a second is made whole
    const bool whole = IsShortClip();
    const qint64 startMs = whole ? 0 : SecondsOf(m_startBox->getTime()) * 1000LL;
    const qint64 endMs = whole ? m_clipMs : SecondsOf(m_endBox->getTime()) * 1000LL;
    // The span's start stands before the input, as in a cut: ffmpeg decodes from the key frame
    // before it, not from the file's start, so the cost follows the span, not its place in the
    // file. Where a seek lands after that key frame (MPEG transport and program streams) it aims
    // earlier by a margin found on the file and the trim drops the margin; a program stream keeps
    // the file's own times for that, and the trim cuts on those.
    QStringList args;
    qint64 from = startMs, to = endMs; // the span on the times the graph sees
    // Take a span of 60 to 70 s and a margin of 5000 ms: the seek goes to 55. On the file's own
    // times the trim stays 60:70; otherwise the times restart at the seek and it becomes 5:15.
    // Without probed facts, or with a margin that reaches back to the start, there is no seek and
    // the trim alone finds the span.
    if (startMs > 0 && facts.probed) {
        const qint64 seekMs = startMs - ZvTool::SeekMarginMs(input, facts, startMs);
        if (seekMs > 0 && ZvTool::SeeksOnFileTimes(facts)) {
            args << QStringLiteral("-copyts") << QStringLiteral("-start_at_zero") << QStringLiteral("-ss")
                 << SecondsText(seekMs);
        } else if (seekMs > 0) {
            args << QStringLiteral("-ss") << SecondsText(seekMs);
            from -= seekMs;
            to -= seekMs;
        }
    }
    // The width is the crop's shown shape at the chosen height, in square picture elements (made
    // even): viewers ignore a GIF's aspect byte, and a wide element (a 16:9 DVD) or the rounding
    // of the width would otherwise leave the picture a little squeezed or stretched.
    QString graph = QStringLiteral("trim=%1:%2,setpts=PTS-STARTPTS,crop=%3:%4:%5:%6,fps=%7,")
                        .arg(SecondsText(from), SecondsText(to))
                        .arg(r.width())
                        .arg(r.height())
                        .arg(r.x())
                        .arg(r.y())
                        .arg(m_frameRateList->currentData().toInt());
    // A picture of high dynamic range is mapped to the ordinary range as the converter maps it,
    // before it is scaled (as there).
    const QString toneMap = ZvTool::ToneMapFilters(facts, QStringLiteral("yuv444p"));
    // The comma goes in only with a filter, since an empty place between two commas makes the
    // graph invalid.
    if (!toneMap.isEmpty())
        graph += toneMap + QLatin1Char(',');
    // A 16:9 picture at 480 lines gives 853.33; half of that rounds to 427, and doubling makes the
    // width 854.
    graph += QStringLiteral("scale=2*round(oh*dar/2):%1:flags=lanczos,setsar=1")
                 .arg(m_resolutionList->currentData().toInt());
    // The reverse filter holds all its frames in memory, so it stands after the frame rate and the
    // size have been reduced.
    if (m_orderList->currentData().toBool())
        graph += QStringLiteral(",reverse");
    // palettegen yields its palette only after seeing the last frame, so the stream is split: one
    // copy builds the palette, the other is drawn with it. This needs no second run or temporary
    // file.
    graph += QStringLiteral(",split[s0][s1];[s0]palettegen[p];[s1][p]paletteuse");
    // The seek options have to come before -i to act on the input. A loop count of 0 makes the GIF
    // repeat endlessly.
    return args + QStringList{QStringLiteral("-i"), input,  QStringLiteral("-an"), QStringLiteral("-filter_complex"),
                              graph,                QStringLiteral("-loop"), QStringLiteral("0"), output};
}

// Checks run from what rules an export out to what merely needs consent: no picture, then an empty
// span, then a long GIF. Returning false stops the export.
bool GifMediaTool::BeforeExport()
{
    if (!RefuseWithoutPicture())
        return false;
    if (SecondsOf(m_endBox->getTime()) <= SecondsOf(m_startBox->getTime()) && !IsShortClip()) {
        Warn(ToolText("The start and the end of the span are the same. Choose a longer span to export."));
        return false;
    }
    if (SecondsOf(m_durationBox->getTime()) < kLongGifSeconds)
        return true;
    const int answer = ZvWidgets::ZvMessageBox::question(
        this, this, window()->windowTitle(), ToolText("Large GIF File Size"),
        ToolText("Your GIF is quite long and may result in a large file size. Some email clients and social media "
                 "platforms may not support uploading or sharing large GIFs."),
        ToolText("Adjust Settings"), QString(), ToolText("Continue Anyway"), ZvWidgets::ZvMessageBox::Icon_Warn);
    // Only the right button, "Continue Anyway", lets the export go on; another answer leads back
    // to the settings.
    return answer == ZvWidgets::ZvMessageBox::Right_Button;
}

// The labels and lists are translated as they are built, so there is no text to set here.
void GifMediaTool::UpdateText() {}

void GifMediaTool::UpdateStyle() {}
