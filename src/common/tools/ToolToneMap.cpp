#include "ToolMediaPrivate.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace ZvTool {

QString ToneMapFilters(const MediaFacts& facts, const QString& pixelFormat)
{
    const bool hdr = facts.colorTransfer == AVCOL_TRC_SMPTE2084 || facts.colorTransfer == AVCOL_TRC_ARIB_STD_B67;
    if (!hdr)
        return QString();
    const QString transfer =
        QString::fromLatin1(av_color_transfer_name(AVColorTransferCharacteristic(facts.colorTransfer)));
    // Linear light at 100 nits of reference white, into BT.709 primaries, Hable's curve without
    // washing out the colours, then the BT.709 transfer and matrix in limited range.
    return QStringLiteral("zscale=tin=%1:pin=bt2020:min=bt2020nc:t=linear:npl=100,"
                          "format=gbrpf32le,zscale=p=bt709,tonemap=tonemap=hable:desat=0,"
                          "zscale=t=bt709:m=bt709:r=tv,format=%2")
        .arg(transfer, pixelFormat);
}

} // namespace ZvTool
