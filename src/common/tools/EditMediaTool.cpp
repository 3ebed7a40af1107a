#include "EditMediaTool.h"

#include "ToolText.h"
#include "TrimTimeBoxes.h"
#include "ZvLineEdits.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using ZvTool::MakeTimeBox;
using ZvTool::Seconds;
using ZvTool::ShowSpan;
using ZvTool::ToolText;

// A time as ffmpeg reads it: "hh:mm:ss", with milliseconds where there are any.
QString ClockText(qint64 ms)
{
    const qint64 s = ms / 1000;
    const QString whole = QStringLiteral("%1:%2:%3")
                              .arg(s / 3600, 2, 10, QLatin1Char('0'))
                              .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                              .arg(s % 60, 2, 10, QLatin1Char('0'));
    return ms % 1000 ? whole + QStringLiteral(".%1").arg(ms % 1000, 3, 10, QLatin1Char('0')) : whole;
}

} // namespace

EditMediaTool::EditMediaTool(QWidget* parent)
    : BaseMediaTool(parent)
{
    InitView(this);
    InitConnect();
    UpdateText();
}

int EditMediaTool::type() const
{
    return kTool_Edit;
}

void EditMediaTool::AddSettingOption(QWidget* parent, QVBoxLayout* layout)
{
    auto* settings = new QLabel(ToolText("Settings"), parent);
    settings->setObjectName(QStringLiteral("label_bold"));
    layout->addWidget(settings);

    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->setContentsMargins(8, 0, 8, 0);
    m_startBox = MakeTimeBox(parent);
    m_endBox = MakeTimeBox(parent);
    m_durationBox = ZvTool::MakeDurationBox(parent);
    const char* names[] = {"Start", "End", "Duration"};
    ZvWidgets::ZvTimeBox* boxes[] = {m_startBox, m_endBox, m_durationBox};
    for (int row = 0; row < 3; ++row) {
        auto* label = new QLabel(ToolText(names[row]), parent);
        label->setObjectName(QStringLiteral("label_text"));
        grid->addWidget(label, row, 0);
        grid->addWidget(boxes[row], row, 1);
    }
    layout->addLayout(grid);

    auto* advanced = new QLabel(ToolText("Advanced Settings"), parent);
    advanced->setObjectName(QStringLiteral("label_bold"));
    layout->addWidget(advanced);

    auto* row = new QHBoxLayout();
    row->setContentsMargins(8, 0, 8, 0);
    auto* label = new QLabel(ToolText("Remove audio track"), parent);
    label->setObjectName(QStringLiteral("label_text"));
    m_audioSwitch = new QPushButton(parent);
    m_audioSwitch->setObjectName(QStringLiteral("button_switch"));
    m_audioSwitch->setFixedSize(32, 20);
    m_audioSwitch->setCheckable(true);
    m_audioSwitch->setChecked(false);
    m_audioSwitch->setCursor(Qt::PointingHandCursor);
    m_audioSwitch->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    row->addWidget(label);
    row->addWidget(m_audioSwitch);
    layout->addLayout(row);
}

void EditMediaTool::InitConnect()
{
    connect(m_audioSwitch, SIGNAL(clicked()), this, SLOT(SlotClickedSwitch()));
    ZvTool::LinkSpan(m_startBox, m_endBox);
    connect(m_startBox, SIGNAL(timeChanged(const QTime&)), this, SIGNAL(SignalStartTimeChanged(const QTime&)));
    connect(m_startBox, SIGNAL(timeChanged(const QTime&)), this, SLOT(SlotTrimDurationChanged()));
    connect(m_endBox, SIGNAL(timeChanged(const QTime&)), this, SIGNAL(SignalEndTimeChanged(const QTime&)));
    connect(m_endBox, SIGNAL(timeChanged(const QTime&)), this, SLOT(SlotTrimDurationChanged()));
}

void EditMediaTool::SetMediaProperty(const QVariantMap& map)
{
    const qint64 d = qMax<qint64>(0, map.value(QStringLiteral("duration")).toLongLong());
    m_mediaSeconds = d;
    ShowSpan(m_startBox, m_endBox, 0, d, d);
    m_durationBox->setTime(Seconds(d));
    BaseMediaTool::SetMediaProperty(map);
    // No span can be chosen in a media of no stated length (the notice above says why).
    m_startBox->setEnabled(!SpanUnknown());
    m_endBox->setEnabled(!SpanUnknown());
    SetUnsavedChanges(false);
}

bool EditMediaTool::NeedsSpan() const
{
    return true;
}

void EditMediaTool::UpdateTrimPos(const int& startMs, const int& endMs, const int& maxMs)
{
    SetUnsavedChanges(true);
    const int start = startMs / 1000;
    const int end = endMs / 1000;
    const int max = maxMs / 1000;
    ShowSpan(m_startBox, m_endBox, start, end, max);
    // The span exported is the one the boxes hold.
    m_durationBox->setTime(Seconds(qMax(0, end - start)));
    // The handles go to the whole seconds the boxes hold, so that what the slider shows is what
    // is exported (the preview keeps an end handle at the media's end, where the cut runs to).
    if (startMs % 1000 != 0)
        emit SignalStartTimeChanged(Seconds(start));
    if (endMs % 1000 != 0 && endMs != maxMs)
        emit SignalEndTimeChanged(Seconds(end));
    BaseMediaTool::UpdateTrimPos(startMs, endMs, maxMs);
}

void EditMediaTool::SlotTrimDurationChanged()
{
    m_durationBox->setTime(Seconds(qMax(0, m_startBox->getTime().secsTo(m_endBox->getTime()))));
    SetUnsavedChanges(true);
}

void EditMediaTool::SlotClickedSwitch()
{
    SetUnsavedChanges(true);
}

qint64 EditMediaTool::GetExpectedDurationMs() const
{
    const int seconds = m_startBox->getTime().secsTo(m_endBox->getTime());
    return seconds < 1 ? 0 : qint64(seconds) * 1000;
}

QString EditMediaTool::GetOutputBaseName() const
{
    return QStringLiteral("Trim");
}

QStringList EditMediaTool::GetHandleArguments(const QString& input, const QString& output, const QString&)
{
    const qint64 startMs = qint64(QTime(0, 0).secsTo(m_startBox->getTime())) * 1000;
    // The span's start stands before the input: ffmpeg then seeks to the key frame before the
    // start and decodes only from there, dropping what lies before the start, so the frames are
    // the same as a cut on the decoded stream while the cost follows the span, not its place in
    // the file. Where a seek lands after that key frame (MPEG transport and program streams),
    // it aims earlier by a margin found on the file, and the margin is dropped after decoding;
    // a program stream's pictures keep the file's own times for that (their times after a
    // seek are guessed otherwise), and the start is placed on those times.
    // A sound file's cover, one picture at the very start, is kept by the same placement.
    const ZvTool::MediaFacts& facts = mediaFacts();
    const qint64 marginMs = ZvTool::SeekMarginMs(input, facts, startMs);
    QStringList args;
    if (startMs > 0 && marginMs < startMs && ZvTool::SeeksOnFileTimes(facts)) {
        args << QStringLiteral("-copyts") << QStringLiteral("-start_at_zero") << QStringLiteral("-ss")
             << ClockText(startMs - marginMs) << QStringLiteral("-i") << input << QStringLiteral("-ss")
             << ClockText(startMs);
    } else {
        args << QStringLiteral("-ss") << ClockText(startMs - marginMs) << QStringLiteral("-i") << input;
        if (marginMs > 0)
            args << QStringLiteral("-ss") << ClockText(marginMs);
    }
    // The end box counts whole seconds; at the media's end (or with no known length) the cut
    // runs to the real end, so the part after the last whole second is kept. The length is
    // given to the output, which also keeps only the chapters the span touches, clipped to it.
    const int end = QTime(0, 0).secsTo(m_endBox->getTime());
    if (end < m_mediaSeconds)
        args << QStringLiteral("-t") << ClockText(qMax<qint64>(0, end * 1000LL - startMs));
    // Subtitle cues that began before the span are left out: kept, they would stand before the
    // start and shift every stream of the new file.
    for (const ZvTool::StreamFacts& stream : facts.streams) {
        if (stream.kind == 's') {
            args << QStringLiteral("-copypriorss:s") << QStringLiteral("0");
            break;
        }
    }

    // A camera's start timecode names the cut's first picture.
    const QString timecode = startMs > 0 ? ZvTool::ShiftedTimecode(facts, startMs) : QString();
    if (!timecode.isEmpty()) {
        args << QStringLiteral("-metadata") << QStringLiteral("timecode=") + timecode;
        if (facts.hasVideo)
            args << QStringLiteral("-metadata:s:v:0") << QStringLiteral("timecode=") + timecode;
    }

    const QString outSuffix = QFileInfo(output).suffix().toLower();
    const bool removeAudio = m_audioSwitch->isChecked();
    if (outSuffix == QLatin1String("3gp") || outSuffix == QLatin1String("3g2")) {
        args << QStringLiteral("-vcodec") << QStringLiteral("libx264");
        if (removeAudio)
            args << QStringLiteral("-an");
        else
            args << QStringLiteral("-acodec") << QStringLiteral("aac");
    } else if (removeAudio) {
        args << QStringLiteral("-an");
    }
    args << output;
    // A cut keeps the picture as it was: its codec family, depth, chroma and transparency.
    return FitToEncoders(args, QSize(), ZvTool::PictureKeep::Codec);
}

bool EditMediaTool::BeforeExport()
{
    // With no known length the boxes stay at 0 and the cut runs to the end.
    if (m_mediaSeconds > 0 && m_startBox->getTime().secsTo(m_endBox->getTime()) <= 0) {
        Warn(ToolText("The start and the end of the span are the same. Choose a longer span to export."));
        return false;
    }
    return true;
}

void EditMediaTool::UpdateText() {}

void EditMediaTool::UpdateStyle() {}
