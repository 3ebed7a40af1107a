/*
 * Builds the settings panel of the sound cleaner and turns its state into an ffmpeg command line.
 * The constructor lays out the three preset cards and the grain switch, then joins the cards in a
 * group whose checked id is the preset read by the file name and the filter chain alike.
 * SetMediaProperty records whether the media has a picture, and GetHandleArguments uses that, the
 * switch and the output's suffix to choose filters and encoders. BeforeExport stops a run that
 * would clean nothing, and clicking a card rewrites the preset's name inside the file name being
 * edited.
 */
#include "DenoiseMediaTool.h"

#include "ToolText.h"
#include "ZvLineEdits.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using ZvTool::ToolText;
using ZvTool::SuffixIn;

// Containers that hold AAC sound.
bool HoldsAac(const QString& suffix)
{
    return SuffixIn(suffix, {"mp4", "m4v", "m4b", "m4a", "mov", "f4v", "3gp", "3g2", "mkv", "mka", "avi", "flv",
                             "ts", "m2ts", "mts", "aac", "asf", "wmv", "wma"});
}

// The sound encoder of a container that does not hold AAC; empty leaves it to ffmpeg's
// default for the container.
QString OwnAudioEncoder(const QString& suffix)
{
    static const struct {
        const char* encoder;
        std::initializer_list<const char*> suffixes;
    } table[] = {
        {"libmp3lame", {"mp3"}},
        {"mp2", {"mp2", "m2a", "mpa", "mpg", "mpeg", "vob"}},
        {"ac3", {"ac3", "rm", "ra"}},
        {"pcm_s16le", {"wav"}},
        {"flac", {"flac"}},
        {"libvorbis", {"ogg", "oga", "ogv"}},
        {"libopus", {"webm"}},
    };
    for (const auto& row : table) {
        // The first matching row wins. A suffix in no row, such as "opus", yields an empty string,
        // and the caller then writes no "-c:a".
        if (SuffixIn(suffix, row.suffixes))
            return QLatin1String(row.encoder);
    }
    return QString();
}

// Containers that hold H.264 pictures.
bool HoldsH264(const QString& suffix)
{
    return SuffixIn(suffix, {"mp4", "m4v", "m4b", "mov", "mkv", "f4v", "flv", "3gp", "3g2", "ts", "m2ts", "mts"});
}

} // namespace

DenoiseMediaTool::DenoiseMediaTool(QWidget* parent)
    : BaseMediaTool(parent)
{
    // InitConnect puts the cards into the group, so the view with its cards has to be built first.
    InitView(this);
    InitConnect();
    UpdateText();
}

int DenoiseMediaTool::type() const
{
    return kTool_Denoise;
}

void DenoiseMediaTool::AddSettingOption(QWidget* parent, QVBoxLayout* layout)
{
    auto* title = new QLabel(ToolText("Denoising Mode"), parent);
    title->setObjectName(QStringLiteral("label_bold"));
    layout->addWidget(title);
    // Row order is the Preset order: the index becomes both the slot in m_cards and the button id.
    // The macro only marks the literals for extraction; ToolText looks them up when the card is
    // filled.
    const struct {
        const char* title;
        const char* text;
    } cards[] = {
        {QT_TRANSLATE_NOOP("ToolTranslate", "Balanced"),
         QT_TRANSLATE_NOOP("ToolTranslate", "Balances noise reduction and fidelity")},
        {QT_TRANSLATE_NOOP("ToolTranslate", "Vocals"), QT_TRANSLATE_NOOP("ToolTranslate", "Preserves vocal clarity")},
        {QT_TRANSLATE_NOOP("ToolTranslate", "High Fidelity"),
         QT_TRANSLATE_NOOP("ToolTranslate", "Samples noise for premium reduction")},
    };
    for (int id = 0; id < 3; ++id) {
        auto* card = new ToolOptionButton(parent);
        card->setFocusPolicy(Qt::NoFocus);
        card->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        card->setFixedHeight(68);
        card->setCheckable(true);
        card->SetButtonText(ToolText(cards[id].title), ToolText(cards[id].text));
        layout->addWidget(card);
        m_cards[id] = card;
    }
    // The card is checked before the group exists; an exclusive group takes over a checked button
    // when it is added, so checkedId() is 0 from the start.
    m_cards[Preset_Balanced]->setChecked(true);

    auto* advanced = new QLabel(ToolText("Advanced Settings"), parent);
    advanced->setObjectName(QStringLiteral("label_bold"));
    layout->addWidget(advanced);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(8, 0, 8, 0);
    auto* label = new QLabel(ToolText("Remove Video Grain"), parent);
    label->setObjectName(QStringLiteral("label_text"));
    m_videoSwitch = new QPushButton(parent);
    m_videoSwitch->setObjectName(QStringLiteral("button_switch"));
    m_videoSwitch->setFixedSize(32, 20);
    m_videoSwitch->setCheckable(true);
    m_videoSwitch->setChecked(false);
    m_videoSwitch->setCursor(Qt::PointingHandCursor);
    m_videoSwitch->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    row->addWidget(label);
    row->addWidget(m_videoSwitch);
    layout->addLayout(row);
}

void DenoiseMediaTool::InitConnect()
{
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    // Explicit ids keep checkedId() equal to the Preset value; without them Qt would hand out
    // negative ids.
    for (int id = 0; id < 3; ++id)
        m_group->addButton(m_cards[id], id);
    connect(m_group, SIGNAL(buttonClicked(QAbstractButton*)), this, SLOT(SlotPresetChanged(QAbstractButton*)));
}

// These words go into file names and stay untranslated. SlotPresetChanged searches for the same
// three, so a new or renamed preset must be changed in both places. Any unknown id, including the
// group's -1, gives "Balanced".
QString DenoiseMediaTool::PresetToString(int preset)
{
    if (preset == Preset_HiFi)
        return QStringLiteral("HiFi");
    if (preset == Preset_Vocals)
        return QStringLiteral("Vocals");
    return QStringLiteral("Balanced");
}

int DenoiseMediaTool::GetSelectedPreset() const
{
    const int id = m_group ? m_group->checkedId() : -1;
    // With no group or no checked card the id is -1, which becomes 0, the balanced preset.
    return id > 0 ? id : 0;
}

bool DenoiseMediaTool::IsVideoDenoiseEnabled() const
{
    return m_videoSwitch && m_videoSwitch->isChecked();
}

ToolOptionButton* DenoiseMediaTool::presetButton(int preset) const
{
    return (preset >= 0 && preset < 3) ? m_cards[preset] : nullptr;
}

void DenoiseMediaTool::SetMediaProperty(const QVariantMap& map)
{
    BaseMediaTool::SetMediaProperty(map);
    // A map without this key reads as false, so the media is then handled as sound only.
    m_isVideo = map.value(QStringLiteral("is_video")).toBool();
    // Disabling leaves the checked state as it was, which is why GetHandleArguments tests
    // m_isVideo before it reads the switch.
    m_videoSwitch->setEnabled(m_isVideo);
}

QString DenoiseMediaTool::GetOutputBaseName() const
{
    // The prefix is spelled exactly as in SlotPresetChanged; if the two differed, clicking a card
    // would no longer update the name.
    return QStringLiteral("Denosise_") + PresetToString(m_group ? m_group->checkedId() : 0);
}

QStringList DenoiseMediaTool::GetHandleArguments(const QString& input, const QString& output, const QString&)
{
    const int preset = GetSelectedPreset();
    QString chain;
    QString bitRate = QStringLiteral("192k");
    if (preset == Preset_Balanced) {
        // Filters run from left to right: the band is cut to 120-8000 Hz before afftdn reduces the
        // noise by 15 dB.
        chain = QStringLiteral("highpass=f=120,lowpass=f=8000,afftdn=nr=15:nf=-25:tn=1");
        bitRate = QStringLiteral("128k");
    } else if (preset == Preset_Vocals) {
        chain = QStringLiteral(
            "asendcmd=0.0 afftdn sn start,asendcmd=0.5 afftdn sn stop,afftdn=nr=20:nf=-25:tn=1");
    } else {
        chain = QStringLiteral("highpass=f=80,afftdn=nr=20:nf=-30:tn=1");
    }
    QStringList args{QStringLiteral("-i"), input, QStringLiteral("-af"), chain};

    // The written container decides which encoders fit.
    const QString suffix = QFileInfo(output).suffix();
    // Sound files (a cover picture included) get no picture options.
    if (m_isVideo) {
        if (IsVideoDenoiseEnabled()) {
            args << QStringLiteral("-vf") << QStringLiteral("hqdn3d=4:3:6:4.5");
            // The cleaned picture stays in its own codec family where the container holds it
            // (ProRes in MOV, HEVC, VP9 with transparency), else H.264; at its depth and chroma.
            QString encoder = ZvTool::SourceFamilyEncoder(mediaFacts(), output);
            // When both tests fail, as for an AVI with no family encoder, no "-c:v" is written and
            // ffmpeg takes the container's default.
            if (encoder.isEmpty() && HoldsH264(suffix))
                encoder = QStringLiteral("libx264");
            if (!encoder.isEmpty())
                args << QStringLiteral("-c:v") << encoder;
            // Constant quality and the preset name are options of these two encoders, so they are
            // left out for any other.
            if (encoder == QLatin1String("libx264") || encoder == QLatin1String("libx265"))
                args << QStringLiteral("-crf") << QStringLiteral("18") << QStringLiteral("-preset")
                     << QStringLiteral("medium");
        } else if (SuffixIn(suffix, {"3gp", "3g2"})) {
            // With the switch off, these two containers still get a newly encoded picture, while
            // the others have theirs copied.
            args << QStringLiteral("-c:v") << QStringLiteral("libx264");
        } else {
            // Stream copy is possible only because this branch adds no "-vf"; ffmpeg cannot filter
            // a stream it copies.
            args << QStringLiteral("-c:v") << QStringLiteral("copy");
        }
    }
    const QString encoder = HoldsAac(suffix) ? QStringLiteral("aac") : OwnAudioEncoder(suffix);
    if (!encoder.isEmpty())
        args << QStringLiteral("-c:a") << encoder;
    args << QStringLiteral("-b:a") << bitRate << output;
    return FitToEncoders(args, QSize(), ZvTool::PictureKeep::Codec);
}

bool DenoiseMediaTool::BeforeExport()
{
    // Only the sound is cleaned unless the picture's grain is: without sound that would write
    // an unchanged copy.
    const ZvTool::MediaFacts& facts = mediaFacts();
    // Media that has not been probed passes, since its missing sound is not established. A silent
    // video passes only with the grain switch on.
    if (facts.probed && !facts.hasAudio && !(facts.hasVideo && IsVideoDenoiseEnabled())) {
        Warn(ToolText("This file has no sound to clean."));
        return false;
    }
    return true;
}

void DenoiseMediaTool::UpdateText() {}

void DenoiseMediaTool::UpdateStyle() {}

void DenoiseMediaTool::SlotPresetChanged(QAbstractButton* button)
{
    ZvWidgets::ZvClearEdit* edit = fileNameEdit();
    if (!edit || !m_group || !button)
        return;
    // For example, "clip_Denosise_Balanced_1" becomes "clip_Denosise_Vocals_1" when the vocals
    // card is clicked. The underscores on both sides are part of the match, and a name without
    // such a mark is left as the user typed it.
    const QString now = QStringLiteral("_Denosise_%1_").arg(PresetToString(m_group->id(button)));
    QString text = edit->text();
    for (const char* old : {"Balanced", "Vocals", "HiFi"}) {
        const QString mark = QStringLiteral("_Denosise_%1_").arg(QLatin1String(old));
        if (text.contains(mark)) {
            text.replace(mark, now);
            edit->setText(text);
            return;
        }
    }
}
