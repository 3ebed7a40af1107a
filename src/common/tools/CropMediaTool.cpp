#include "CropMediaTool.h"

#include "ToolText.h"
#include "CropSettingBlock.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using ZvTool::ToolText;

// The 3GPP containers' default encoders take only a few picture sizes.
bool Is3gpp(const QString& suffix)
{
    return suffix.compare(QLatin1String("3gp"), Qt::CaseInsensitive) == 0 ||
           suffix.compare(QLatin1String("3g2"), Qt::CaseInsensitive) == 0;
}

} // namespace

CropMediaTool::CropMediaTool(QWidget* parent)
    : BaseMediaTool(parent)
{
    m_crop = new CropSettingBlock(this);
    InitView(this);
    InitConnect();
    UpdateText();
}

int CropMediaTool::type() const
{
    return kTool_Crop;
}

void CropMediaTool::AddSettingOption(QWidget* parent, QVBoxLayout* layout)
{
    auto* settings = new QLabel(ToolText("Settings"), parent);
    settings->setObjectName(QStringLiteral("label_bold"));
    layout->addWidget(settings);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->setContentsMargins(8, 0, 8, 0);
    m_crop->Build(parent, grid);
    layout->addLayout(grid);
    // The size the new file gets: the encoders take even sizes only.
    m_sizeLabel = new QLabel(parent);
    m_sizeLabel->setObjectName(QStringLiteral("label_tip"));
    m_sizeLabel->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(m_sizeLabel);
    UpdateSizeText();
}

QSize CropMediaTool::OutputSize() const
{
    const QRect r = m_crop->CropRect();
    return r.isEmpty() ? QSize() : ZvTool::EvenSizeDown(r.size());
}

QSize CropMediaTool::ShownSize() const
{
    return ZvTool::SquarePixelSize(OutputSize(), mediaFacts());
}

void CropMediaTool::UpdateSizeText()
{
    if (!m_sizeLabel)
        return;
    const QSize size = m_crop->videoSize().isEmpty() ? QSize() : ShownSize();
    m_sizeLabel->setText(size.isEmpty() ? QString()
                                        : ToolText("Output size: %1 x %2").arg(size.width()).arg(size.height()));
}

void CropMediaTool::InitConnect()
{
    connect(m_crop->ratioList(), SIGNAL(currentIndexChanged(int)), this, SLOT(SlotRatioChanged(int)));
    for (QSpinBox* spin : {m_crop->xSpin(), m_crop->ySpin(), m_crop->widthSpin(), m_crop->heightSpin()})
        connect(spin, SIGNAL(valueChanged(int)), this, SLOT(SlotCropValueChanged()));
    connect(m_crop->resetButton(), SIGNAL(clicked()), this, SLOT(SlotClickedReset()));
    connect(m_crop->rotateButton(), SIGNAL(clicked()), this, SLOT(SlotClickedRotate()));
    connect(m_crop, SIGNAL(SignalCropRectChanged(const QRect&)), this, SIGNAL(SignalCropRectChanged(const QRect&)));
    connect(m_crop, SIGNAL(SignalCropRatioChanged(const QSize&, bool)), this,
            SIGNAL(SignalCropRatioChanged(const QSize&, bool)));
}

void CropMediaTool::SetMediaProperty(const QVariantMap& map)
{
    // The preview reports the picture upright (display matrix applied), as ffmpeg crops it.
    m_crop->SetVideoSize(map.value(QStringLiteral("video_size")).toSize());
    BaseMediaTool::SetMediaProperty(map);
    emit SignalAddCropFrame();
    m_crop->resetButton()->animateClick(100);
    UpdateSizeText();
}

void CropMediaTool::UpdateCropRect(const QRect& rect)
{
    m_crop->SetCropSpinRect(rect);
    UpdateSizeText();
}

QSize CropMediaTool::GetSelectedRatio() const
{
    return m_crop->GetSelectedRatio();
}

QRect CropMediaTool::CalcRatioRect(const QSize& ratio) const
{
    return m_crop->CalcRatioRect(ratio);
}

QRect CropMediaTool::SetCropSpinRect(const QRect& rect)
{
    return m_crop->SetCropSpinRect(rect);
}

void CropMediaTool::SlotCropValueChanged()
{
    m_crop->CropValueChanged(sender());
    UpdateSizeText();
}

void CropMediaTool::SlotRatioChanged(int)
{
    m_crop->RatioChanged();
    UpdateSizeText();
}

void CropMediaTool::SlotClickedReset()
{
    m_crop->ClickedReset();
    UpdateSizeText();
}

void CropMediaTool::SlotClickedRotate()
{
    m_crop->ClickedRotate();
    UpdateSizeText();
}

QString CropMediaTool::GetOutputBaseName() const
{
    return QStringLiteral("Crop");
}

QStringList CropMediaTool::GetHandleArguments(const QString& input, const QString& output, const QString& inputSuffix)
{
    // The rectangle loses an odd last column or row before ffmpeg sees it, so the size written
    // is the one the tool shows.
    const QRect r = m_crop->CropRect();
    const QSize size = OutputSize();
    QString filter = QStringLiteral("crop=%1:%2:%3:%4").arg(size.width()).arg(size.height()).arg(r.x()).arg(r.y());
    // Pictures of wide or narrow picture elements (a 16:9 DVD) are written in the shape they are
    // shown in, in square elements: most containers cannot state the crop's own shape.
    const QSize shown = ShownSize();
    if (shown != size)
        filter += QStringLiteral(",scale=%1:%2,setsar=1").arg(shown.width()).arg(shown.height());
    QStringList args{QStringLiteral("-i"), input, QStringLiteral("-vf"), filter};
    // What is written decides the encoders; an input suffix such as 3gpp is written as 3gp.
    if (Is3gpp(inputSuffix) || Is3gpp(QFileInfo(output).suffix()))
        args << QStringLiteral("-vcodec") << QStringLiteral("libx264") << QStringLiteral("-acodec") << QStringLiteral("aac");
    else
        args << QStringLiteral("-c:a") << QStringLiteral("copy");
    args << output;
    // The picture keeps its codec family, depth, chroma and transparency.
    return FitToEncoders(args, shown, ZvTool::PictureKeep::Codec);
}

bool CropMediaTool::BeforeExport()
{
    return RefuseWithoutPicture();
}

void CropMediaTool::UpdateText() {}

void CropMediaTool::UpdateStyle() {}
