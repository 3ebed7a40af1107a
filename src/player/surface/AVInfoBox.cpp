/*
 * Builds the properties dialog in one pass from a map of media facts. The constructor hands the
 * map to InitView, which stacks the title bar and then the file, video and audio grids, turning
 * the values into text once, so later changes to the map do not reach the dialog. Only the path
 * row of a local file stays active: its link calls the revealer shared by the dialogs, or opens
 * the file manager when none is set.
 */
#include "AVInfoBox.h"

#include "ZvDialogBar.h"
#include "ZvFilePath.h"
#include "ZvLabels.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("MainTranslate", text);
}

// Held in a function-local static, so it is constructed on first use and can be set before a
// dialog exists. It is empty until SetRevealer runs.
AVInfoBox::Revealer& CurrentRevealer()
{
    static AVInfoBox::Revealer revealer;
    return revealer;
}

// A tooltip that shows its text as it is, even when the text looks like markup.
QString PlainToolTip(const QString& text)
{
    // Qt guesses whether a tooltip is markup, so a file name holding bold tags would lose them.
    // Escaping the text inside a paragraph shows the tags literally, and white-space:pre keeps
    // runs of spaces.
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

QGridLayout* MakeGrid(int bottom)
{
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    grid->setContentsMargins(24, 8, 24, bottom);
    return grid;
}

QLabel* MakeSeparator(QWidget* parent)
{
    auto* line = new QLabel(parent);
    line->setObjectName(QStringLiteral("label_line"));
    // 352 is the title bar's width of 400 less the grids' two side margins of 24.
    line->setFixedSize(352, 1);
    return line;
}

} // namespace

AVInfoBox::AVInfoBox(QWidget* parent)
    : AVInfoBox(parent, QVariantMap())
{
}

AVInfoBox::AVInfoBox(QWidget* parent, const QVariantMap& info)
    : ZvWidgets::ZvDialog(true, parent)
{
    InitView(info);
}

void AVInfoBox::SetRevealer(Revealer revealer)
{
    CurrentRevealer() = std::move(revealer);
}

// Both labels are plain text so that markup in a media tag is shown, not interpreted. The value
// label is returned so that the path row can still be altered after it is laid out.
QLabel* AVInfoBox::AddRow(QGridLayout* grid, int row, const QString& caption, const QString& value)
{
    auto* name = new QLabel(caption, this);
    name->setObjectName(QStringLiteral("label_text"));
    name->setTextFormat(Qt::PlainText);
    grid->addWidget(name, row, 0);
    auto* label = new QLabel(value, this);
    label->setObjectName(QStringLiteral("label_text"));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMaximumWidth(288);
    grid->addWidget(label, row, 1);
    return label;
}

// Takes row 0 across both columns, so the value rows of a section start at 1.
QLabel* AVInfoBox::AddSectionTitle(QGridLayout* grid, const QString& title)
{
    auto* label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("label_text"));
    label->setTextFormat(Qt::PlainText);
    label->setFixedHeight(28);
    grid->addWidget(label, 0, 0, 1, 2);
    return label;
}

void AVInfoBox::InitView(const QVariantMap& info)
{
    auto text = [&info](const char* key) { return info.value(QLatin1String(key)).toString(); };
    // An absent rate gives "-", while a present but empty one stays empty; text() gives an empty
    // string in both cases.
    auto rate = [&info](const char* key) {
        const auto it = info.constFind(QLatin1String(key));
        return it == info.constEnd() ? QStringLiteral("-") : it->toString();
    };

    auto* layout = new QVBoxLayout(GetContentWidget());
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    ZvWidgets::ZvDialogBar* bar = GetTitleBar();
    bar->setFixedSize(400, 32);
    bar->SetTitle(Tr("Properties"), true);
    layout->addWidget(bar);

    // File
    QGridLayout* file = MakeGrid(12);
    auto* nameCaption = new QLabel(Tr("Name"), this);
    nameCaption->setObjectName(QStringLiteral("label_text"));
    nameCaption->setTextFormat(Qt::PlainText);
    file->addWidget(nameCaption, 0, 0);
    auto* name = new ZvWidgets::ZvElidedLabel(text("file_name"), this);
    name->setObjectName(QStringLiteral("label_text"));
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    name->setMaximumWidth(288);
    name->setToolTip(PlainToolTip(text("file_name")));
    file->addWidget(name, 0, 1);
    AddRow(file, 1, Tr("Type"), text("format"));
    // The size is read as 64 bits because one above 2147483647 bytes does not fit an int; a
    // missing key gives 0.
    AddRow(file, 2, Tr("Size"),
           ZvUtils::ZvFilePath::FormatFileSize(info.value(QStringLiteral("file_size")).toLongLong()));
    AddRow(file, 3, Tr("Duration"),
           ZvUtils::ZvFilePath::FormatTimeDuration(info.value(QStringLiteral("duration")).toInt()));

    const QString path = text("file_path");
    // The row is added empty first because the label's own font is needed to measure the path.
    // Eliding in the middle keeps both the start of the path and its end visible.
    QLabel* pathLabel = AddRow(file, 4, Tr("Path"), QString());
    const QString shown = QFontMetrics(pathLabel->font()).elidedText(path, Qt::ElideMiddle, 250);
    pathLabel->setToolTip(PlainToolTip(path));
    // Only a file on this machine can be revealed; a network location is plain text.
    if (!path.isEmpty() && ZvUtils::ZvFilePath::IsLocalFile(path)) {
        pathLabel->setTextFormat(Qt::RichText);
        // The path is elided before it is escaped, so an escaped character is neither cut in two
        // nor measured at its longer length. The href is only a fixed token: the handler uses the
        // captured full path.
        pathLabel->setText(
            QStringLiteral("<a style='color: #0A7CFE;' href='reveal'>%1</a>").arg(shown.toHtmlEscaped()));
        pathLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        // The path is captured by value because the lambda outlives InitView. The revealer is
        // looked up on activation, so one set after the dialog was built still applies.
        connect(pathLabel, &QLabel::linkActivated, this, [path]() {
            if (CurrentRevealer())
                CurrentRevealer()(path);
            else
                ZvUtils::ZvFilePath::OpenFolderAndSelectFile(path);
        });
    } else {
        pathLabel->setText(shown);
    }
    layout->addLayout(file);
    layout->addWidget(MakeSeparator(this), 0, Qt::AlignHCenter);

    // Video
    QGridLayout* video = MakeGrid(12);
    AddSectionTitle(video, Tr("Video Information"));
    AddRow(video, 1, Tr("Codec"), text("video_codec"));
    AddRow(video, 2, Tr("Video Bitrate"), rate("video_bit_rate"));
    AddRow(video, 3, Tr("Frame Rate"), text("video_frame_rate"));
    AddRow(video, 4, Tr("Display Ratio"), text("video_ratio"));
    AddRow(video, 5, Tr("Video Resolution"), text("video_resolution"));
    layout->addLayout(video);
    layout->addWidget(MakeSeparator(this), 0, Qt::AlignHCenter);

    // Audio
    QGridLayout* audio = MakeGrid(16);
    AddSectionTitle(audio, Tr("Audio Information"));
    AddRow(audio, 1, Tr("Codec"), text("audio_codec"));
    AddRow(audio, 2, Tr("Audio Bitrate"), rate("audio_bit_rate"));
    AddRow(audio, 3, Tr("Channels"), text("audio_channels"));
    AddRow(audio, 4, Tr("Sample Rate"), text("audio_sample_rate"));
    layout->addLayout(audio);
}
