#include "CompressMediaTool.h"

#include "ToolMedia.h"
#include "ToolText.h"
#include "ZvAV.h"
#include "ZvLineEdits.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using ZvTool::ToolText;
using ZvTool::SuffixIn;

// Containers whose default video encoder takes no rate factor: every level would give the
// same file, so they are written as H.264.
bool NeedsH264ForLevel(const QString& suffix)
{
    return SuffixIn(suffix, {"avi", "flv", "asf", "wmv", "ts", "m2ts", "mts"});
}

// MPEG program streams: H.264 in them loses the timing of small pictures (several share one
// packet), so they keep MPEG-2 video with a fixed quantiser per level.
bool IsProgramStream(const QString& suffix)
{
    return SuffixIn(suffix, {"mpg", "mpeg", "vob"});
}

// Audio-only outputs whose sound is stored without loss: no bit rate to choose.
bool IsLosslessAudio(const QString& suffix)
{
    return SuffixIn(suffix, {"wav", "flac", "aiff", "au", "tta", "wv", "voc", "ircam", "oga"});
}

ToolOptionButton* MakeCard(QWidget* parent)
{
    auto* card = new ToolOptionButton(parent);
    card->setFocusPolicy(Qt::NoFocus);
    card->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    card->setFixedHeight(68);
    card->setCheckable(true);
    return card;
}

} // namespace

CompressMediaTool::CompressMediaTool(QWidget* parent)
    : BaseMediaTool(parent)
{
    InitView(this);
    InitConnect();
    UpdateText();
}

int CompressMediaTool::type() const
{
    return kTool_Compress;
}

void CompressMediaTool::AddSettingOption(QWidget* parent, QVBoxLayout* layout)
{
    auto* title = new QLabel(ToolText("Compressor Level"), parent);
    title->setObjectName(QStringLiteral("label_bold"));
    layout->addWidget(title);
    m_low = MakeCard(parent);
    m_low->SetButtonText(ToolText("Low Compression"), ToolText("Less file size reduction"));
    m_low->SetButtonHint(QStringLiteral("CRF 20"));
    m_low->setChecked(true);
    m_medium = MakeCard(parent);
    m_medium->SetButtonText(ToolText("Medium Compression"), ToolText("Medium file size reduction"));
    m_medium->SetButtonHint(QStringLiteral("CRF 26"));
    m_high = MakeCard(parent);
    m_high->SetButtonText(ToolText("High Compression"), ToolText("Highest file size reduction"));
    m_high->SetButtonHint(QStringLiteral("CRF 32"));
    layout->addWidget(m_low);
    layout->addWidget(m_medium);
    layout->addWidget(m_high);
}

void CompressMediaTool::InitConnect()
{
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    m_group->addButton(m_low, Level_Low);
    m_group->addButton(m_medium, Level_Medium);
    m_group->addButton(m_high, Level_High);
    connect(m_group, SIGNAL(buttonClicked(QAbstractButton*)), this, SLOT(SlotLevelChanged(QAbstractButton*)));
}

QString CompressMediaTool::LevelToString(int level)
{
    if (level == Level_High)
        return QStringLiteral("High");
    if (level == Level_Medium)
        return QStringLiteral("Medium");
    return QStringLiteral("Low");
}

int CompressMediaTool::GetSelectedLevel() const
{
    const int id = m_group ? m_group->checkedId() : -1;
    return id < 0 ? int(Level_Low) : id;
}

ToolOptionButton* CompressMediaTool::levelButton(int level) const
{
    return m_group ? qobject_cast<ToolOptionButton*>(m_group->button(level)) : nullptr;
}

QString CompressMediaTool::GetOutputBaseName() const
{
    return QStringLiteral("Compress_") + LevelToString(GetSelectedLevel());
}

QStringList CompressMediaTool::GetHandleArguments(const QString& input, const QString& output, const QString&)
{
    const int level = GetSelectedLevel();
    QStringList args{QStringLiteral("-i"), input, QStringLiteral("-preset"), QStringLiteral("veryfast"),
                     QStringLiteral("-crf"), QString::number(level)};
    // The written container decides (ffmpeg picks the encoders by it).
    const QString suffix = QFileInfo(output).suffix();
    if (SuffixIn(suffix, {"3gp", "3g2"})) {
        args << QStringLiteral("-vcodec") << QStringLiteral("libx264") << QStringLiteral("-acodec")
             << QStringLiteral("aac");
    } else if (NeedsH264ForLevel(suffix)) {
        args << QStringLiteral("-c:v") << QStringLiteral("libx264");
    } else if (IsProgramStream(suffix)) {
        const char* quantiser = level == Level_Low ? "4" : (level == Level_High ? "14" : "8");
        args << QStringLiteral("-c:v") << QStringLiteral("mpeg2video") << QStringLiteral("-q:v")
             << QLatin1String(quantiser);
    }
    const ZvTool::MediaFacts& facts = mediaFacts();
    // The level's share of the original's bit rate, in percent.
    const int share = level == Level_Low ? 80 : (level == Level_High ? 40 : 60);
    // Sound alone, stored with loss: the level picks its bit rate, never above the original's.
    // A file read as holding sound only counts too, whatever its name says.
    const bool soundOnly = ZvAV::GetAllAudioSuffix(false).contains(suffix.toLower())
                           || (facts.probed && facts.hasAudio && !facts.hasVideo);
    if (soundOnly && !IsLosslessAudio(suffix)) {
        int rate = level == Level_Low ? 192 : (level == Level_High ? 96 : 128);
        qint64 source = 0;
        for (const ZvTool::StreamFacts& stream : facts.streams) {
            if (stream.kind == 'a' && stream.bitRate > 0) {
                source = stream.bitRate;
                break;
            }
        }
        if (source > 0) {
            // The level's share of the original rate, at a usual step.
            const qint64 cap = source * share / 100000;
            for (int usual : {320, 256, 192, 160, 128, 112, 96, 80, 64, 48, 32}) {
                if (usual <= rate && (usual <= cap || usual == 32)) {
                    rate = usual;
                    break;
                }
            }
        }
        args << QStringLiteral("-b:a") << QStringLiteral("%1k").arg(rate);
    }
    args << output;

    // The picture never gets more than the level's share of the original's bit rate, so the
    // new file is smaller whatever rate factor the picture would take on its own.
    const QString encoder = ZvTool::StreamEncoder(args, 'v');
    const bool vpx = encoder.startsWith(QLatin1String("libvpx"));
    QStringList picture; // options that go before the output
    if (vpx) {
        // libvpx has no presets: its own speed settings, and a rate factor needs a rate (0: none).
        const int at = args.indexOf(QStringLiteral("-preset"));
        if (at >= 0)
            args.erase(args.begin() + at, args.begin() + at + 2);
        picture << QStringLiteral("-deadline") << QStringLiteral("good") << QStringLiteral("-cpu-used")
                << QStringLiteral("5") << QStringLiteral("-row-mt") << QStringLiteral("1");
    }
    if (facts.probed && facts.hasVideo && facts.videoBitRate > 0 && !encoder.isEmpty()
        && encoder != QLatin1String("copy")) {
        const qint64 cap = qMax<qint64>(facts.videoBitRate * share / 100000, 16);
        const QString capText = QStringLiteral("%1k").arg(cap);
        if (vpx)
            picture << QStringLiteral("-b:v") << capText; // constrained quality
        else
            picture << QStringLiteral("-maxrate") << capText << QStringLiteral("-bufsize")
                    << QStringLiteral("%1k").arg(cap * 2);
    } else if (vpx) {
        picture << QStringLiteral("-b:v") << QStringLiteral("0");
    }
    for (const QString& option : picture)
        args.insert(args.size() - 1, option);
    // The smaller picture keeps the source's depth, chroma and transparency.
    return FitToEncoders(args, QSize(), ZvTool::PictureKeep::Depth);
}

bool CompressMediaTool::BeforeExport()
{
    return true;
}

void CompressMediaTool::UpdateText() {}

void CompressMediaTool::UpdateStyle() {}

QString CompressMediaTool::GetSuccessNote() const
{
    const QFileInfo in(inputPath());
    const QFileInfo out(outputPath());
    if (!in.isFile() || !out.isFile() || out.size() < in.size())
        return QString();
    if (GetSelectedLevel() < Level_High)
        return ToolText("The new file is not smaller than the original. Try a higher compression level.");
    return ToolText("The new file is not smaller than the original.");
}

void CompressMediaTool::SlotLevelChanged(QAbstractButton* button)
{
    ZvWidgets::ZvClearEdit* edit = fileNameEdit();
    if (!edit || !m_group || !button)
        return;
    const QString now = QStringLiteral("_Compress_%1_").arg(LevelToString(m_group->id(button)));
    QString text = edit->text();
    for (const char* old : {"Low", "Medium", "High"}) {
        const QString mark = QStringLiteral("_Compress_%1_").arg(QLatin1String(old));
        if (text.contains(mark)) {
            text.replace(mark, now);
            edit->setText(text);
            return;
        }
    }
}
